#include <gtest/gtest.h>

#include "CliRunner.h"
#include "FixtureWriter.h"
