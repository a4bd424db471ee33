#pragma once

#include <string>

// An installation for the program to run in. Everything is written under the current folder, or in the data
// folder that its settings file names, and a file that exists is never overwritten.
namespace office {

/// Whose name a new settings file bears.
struct Owner {
    std::string name = "County Engineer";
    std::string address1;
    std::string address2;
    std::string phone;
    std::string fax;
};

/// The settings files, the folders, and the empty tables with their counters seeded.
void install(const Owner& owner = {});

/// The update folder with its templates and its gate, and the backup folder.
void installUpdateFolders();

} // namespace office
