#pragma once
// Names the cases of a parameterised test by the `name` field of their parameter,
// so that each case's name says what it shows; and prints such a parameter by that
// name in GoogleTest's messages ("where GetParam() = Two") rather than as its bytes.
// GoogleTest finds the printer by the parameter type's namespace: a file declares
// `using testsupport::PrintTo;` in the namespace of its parameter types.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct ParamName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const
    {
        return std::string(info.param.name);
    }
};

template <class P>
    requires requires(const P& p, std::ostream& os) { os << p.name; }
void PrintTo(const P& param, std::ostream* os)
{
    *os << param.name;
}

} // namespace testsupport
