// Bar item 1: load the menu attributes of a program, or save them into one.
#pragma once

void RunTargetMenu();
