#pragma once
// The Designer plugin the tests load: the one the environment's
// ORVANE_TEST_DESIGNER_PLUGIN names, which ctest sets to the plugin of the build that
// runs the program (a build that links another tree's test objects runs them with its
// own plugin, tests/CMakeLists.txt), else the one of the build that compiled them.

#include <QString>
#include <QtGlobal>

#ifdef ORVANE_DESIGNER_PLUGIN
inline QString designerPluginPath()
{
    const QString named = qEnvironmentVariable("ORVANE_TEST_DESIGNER_PLUGIN");
    return named.isEmpty() ? QStringLiteral(ORVANE_DESIGNER_PLUGIN) : named;
}
#endif
