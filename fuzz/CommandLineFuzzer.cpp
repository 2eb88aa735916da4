// The command line: the input is the argument list, the words separated by NUL bytes as the kernel hands
// them over, given to the parser as the program does. Seeds: command lines of the documented uses.

#include "FuzzSupport.h"
#include "app/CommandLine.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> args = fuzz::Split(fuzz::AsText(data, size), '\0');
    const CommandLine::Result result = CommandLine::Parse(args);
    (void)result.Ok();
    return 0;
}
