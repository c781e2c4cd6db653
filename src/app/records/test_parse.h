#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "app/json_based.h"

namespace dobon::app {

// A record parsed from JSON text, checking what its parse answers.
template <class T>
T Parsed(std::string_view text, bool expect = true) {
  T record;
  EXPECT_EQ(record.ParseJSON(json::parse(text)), expect) << text;
  return record;
}

}  // namespace dobon::app
