#pragma once

// What a hint's preview costs: one click's preview and its lines at 1,000, 10,000 and 100,000
// artifacts, with set bonuses in play.
void BenchPreview();
