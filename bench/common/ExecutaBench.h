#pragma once

#include <QString>
#include <functional>

namespace benchsupport {

/// The frame of a benchmark over generated data: the offscreen application,
/// its size from the first argument (or `padrao`), isql-fb found, and the
/// body run with them. Returns the exit code: 2 for a bad size or no isql-fb,
/// 1 when the body throws (the error printed), 0 otherwise.
int ExecutaBench(int argc, char *argv[], const char *uso, int padrao,
                 const std::function<void(int tamanho, const QString &isql)> &corpo);

} // namespace benchsupport
