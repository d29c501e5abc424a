/*
 * Declares the entry points of the commands, which share one signature so that a TCliCommand entry
 * can hold any of them in its Run field.
 */
#pragma once

#include "cli/CliCommon.h"

namespace outfitter::cli {

int RunList(TCliArgs args);
int RunSets(TCliArgs args);
int RunTotals(TCliArgs args);
int RunShow(TCliArgs args);
int RunExport(TCliArgs args);
int RunBuild(TCliArgs args);
int RunCheck(TCliArgs args);
int RunBest(TCliArgs args);
int RunUpgrades(TCliArgs args);
int RunOutfit(TCliArgs args);
int RunFind(TCliArgs args);
int RunPreview(TCliArgs args);
int RunDiff(TCliArgs args);
int RunCode(TCliArgs args);
int RunOwned(TCliArgs args);

} // namespace outfitter::cli
