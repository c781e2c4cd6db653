#pragma once

// Kept here so that game tests which take both the configuration and a data folder from one
// header go on compiling.
#include "testing/temp_data_folder.h"

namespace dobon::testing {

// Installs the repository's test configuration (config/dev.json) as the app's configuration.
void UseTestConfig();

}  // namespace dobon::testing
