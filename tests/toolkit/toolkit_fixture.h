// A fresh headless PC with the toolkit started, for every toolkit test.
#pragma once

#include <gtest/gtest.h>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/toolkit/toolkit.h"

class ToolkitTest : public testing::Test {
 protected:
  ToolkitTest() { zeb::ToolkitInit(); }
  zeb::host::HeadlessPc pc;
};
