// Bar item 4: the documentation files and the information box.
#pragma once

void RunInformationMenu();
