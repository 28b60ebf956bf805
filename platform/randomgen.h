#pragma once

#include <QtGlobal>
#include <functional>

// Seeds the generator afresh from a high-resolution clock.
void Randomize();

// A number from 0 to range - 1, each with equal chance; 0 when range is not positive.
int Random(int range);

// Replaces the clock that Randomize() reads, so tests get repeatable draws; empty restores it.
void setRandomSeedSource(std::function<quint64()> source);
