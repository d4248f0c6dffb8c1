// A fresh headless PC with the toolkit started, for every toolkit test.
#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "toolkit/toolkit.h"

class ToolkitTest : public testing::Test {
 protected:
  ToolkitTest() { ToolkitInit(); }
  host::HeadlessPc pc;
};
