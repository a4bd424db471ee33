#pragma once

// An installation for the program to run in. Everything is written under the current folder, and a file
// that exists is never overwritten.
namespace office {

/// The settings file, and the empty tables with their counters seeded.
void install();

} // namespace office
