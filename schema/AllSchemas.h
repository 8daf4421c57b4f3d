#pragma once

namespace pos {

// Adds every library's tables to the catalogue. Every program that makes or opens a database
// calls it first (the program, the set-up tool, the tests).
void RegisterAllSchemas();

} // namespace pos
