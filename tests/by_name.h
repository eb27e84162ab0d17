// The names of a parameterised suite's cases: its parameter's name member,
// for every suite whose parameter has one.
#pragma once

#include <gtest/gtest.h>

#include <string>

// An object, not a function template, so that INSTANTIATE_TEST_SUITE_P
// takes it as it is; defined here rather than in each suite, where a
// lambda's parameter would shadow the macro's own.
inline constexpr auto by_name = [](const auto& info) { return std::string(info.param.name); };
