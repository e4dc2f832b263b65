// The lines typed at the terminal in this session, for Up and Down.
#pragma once

// Adds a line (not empty, not equal to the latest) and moves the recall
// position behind the newest line.
void history_add(const char* line);
// Moves the recall position one line back (older) or forward (newer) and
// returns that line; going forward past the newest gives "". Returns nullptr
// when there is nothing further in that direction.
const char* history_older();
const char* history_newer();
void history_clear();
