#pragma once

#include "tools/sagresdemo/RespostasDemo.h"

#include <vector>

namespace sagresdemo {

/// Generates every month the demo holds (January to April 2019) for each of
/// its two managing units, with the program's writers as the runner runs
/// them, over the installation of `ini`, each run into a folder of its own
/// under `pasta`; returns what each run left to be delivered. The runs mark
/// the database as a monthly run does, so the installation should be a
/// fresh one. Database and file errors are thrown.
std::vector<EnvioDemo> GeraEnvios(const QString &ini, const QString &pasta);

} // namespace sagresdemo
