#pragma once
// Headers most test files include, compiled once into a precompiled header that every
// test program reuses (tests/CMakeLists.txt). Only GoogleTest, Qt, the standard library
// and the control's public header belong here: a test file still includes what it
// uses, and nothing here may clash with what a test file defines itself.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWidget>

#include "Orvane4_4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
