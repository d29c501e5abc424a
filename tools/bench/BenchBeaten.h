#pragma once

// What the marks of the beaten artifacts add to start-up: BeatenBy at 100,000 artifacts beside
// the time LoadWholeCatalogue takes to read the same records, on three catalogues: the start-up
// table's, one spread like a real game's, and one where every figure is drawn at random (a
// worst case: few artifacts beat another, so the sweep keeps many).
void BenchBeaten();
