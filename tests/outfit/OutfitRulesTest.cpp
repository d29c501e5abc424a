#include <gtest/gtest.h>

#include "OutfitRules.h"
