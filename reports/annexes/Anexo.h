#pragma once

#include <QString>

/// The court's annexes, in the order the annex screen lists them.
enum class Anexo { I, II, III, IV, V, VI, VII, VIII };

/// The additional reports of the vehicles and fuel.
enum class Quadro { I, II, III };
