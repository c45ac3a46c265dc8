/*
 * Runs the save-file tool on the arguments after the program name and turns an escaping
 * std::exception into a stderr message and exit code 1.
 */
#include "tools/savefile/SaveFileTool.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        return SaveFileTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                                 std::cerr);
    } catch (const std::exception& exception) {
        std::cerr << "savefile: " << exception.what() << "\n";
        return 1;
    }
}
