// Included last in every engine source file: the rules must not reach for another
// source of chance or for the clock, or two machines (and two runs) would part ways.
// Any use below is a compile error; use Random(c, n) from state/random.h.
#pragma once

#include <cstdlib>
#include <ctime>
#include <random>

#define rand rand_is_forbidden_in_rules_use_Random
#define srand srand_is_forbidden_in_rules_use_Random
#define time time_is_forbidden_in_rules
#define clock clock_is_forbidden_in_rules
#define random_device random_device_is_forbidden_in_rules
#define mt19937 mt19937_is_forbidden_in_rules
#define system_clock system_clock_is_forbidden_in_rules
#define steady_clock steady_clock_is_forbidden_in_rules
#define high_resolution_clock high_resolution_clock_is_forbidden_in_rules
