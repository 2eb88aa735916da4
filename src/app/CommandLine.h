#pragma once
// Turns argv into AppOptions, on CLI11: the options, their checks and --help are declared in one place.
// Options take their value as the next word or after '=' ("--seed 7", "--seed=7"); a flag takes none.
// A repeated option keeps its last value, except --buy and --grant, whose values add up; every value
// given is checked.

#include "app/AppOptions.h"

#include <string>
#include <vector>

class CommandLine
{
public:
    struct Result
    {
        AppOptions options;
        // Empty when the command line was good; otherwise one line saying what is wrong.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(const std::vector<std::string>& args);
    static Result Parse(int argc, char** argv);
    static std::string Usage();
};
