#pragma once

#include "pcasp/ContaCorrenteDados.h"

// The rows of the conta-corrente catalogue, one function per state (each in a
// file of its own), and the default row of the states without rows.

/// Every type of a state without rows of its own: UG, BALCO and the ISF.
EstadoContaCorrente ContaCorrentePadrao();
/// Paraíba: types 0 to 10, part "G" one expression that builds the code.
EstadoContaCorrente ContaCorrentePB();
