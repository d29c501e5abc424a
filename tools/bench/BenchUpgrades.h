#pragma once

// What to buy next (search/Upgrades) at 1,000, 10,000 and 100,000 artifacts, every artifact a
// piece of a set in a catalogue whose sets cover every slot (so that the pairs that complete a
// tier are many), beside the time loading the same catalogue takes (LoadWholeCatalogue).
void BenchUpgrades();
