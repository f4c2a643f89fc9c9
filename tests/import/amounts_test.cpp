#include "import/amounts.h"
#include <gtest/gtest.h>
TEST(X, Y) { EXPECT_EQ(importing::parse_amount("-1 234,50", importing::DecimalMark::Comma), -123450); }
