#pragma once

#include "pcasp/ContaCorrenteDados.h"

// The rows of the conta-corrente catalogue, one function per state (each in a
// file of its own), and the default row of the states without rows.

/// Every type of a state without rows of its own: UG, BALCO and the ISF.
EstadoContaCorrente ContaCorrentePadrao();
/// Paraíba and Pernambuco: part "G" one expression that builds the code.
EstadoContaCorrente ContaCorrentePB();
EstadoContaCorrente ContaCorrentePE();
/// Amazonas, Minas Gerais, Acre, Piauí and Roraima: part "G" a grouping list.
EstadoContaCorrente ContaCorrenteAM();
EstadoContaCorrente ContaCorrenteMG();
EstadoContaCorrente ContaCorrenteAC();
EstadoContaCorrente ContaCorrentePI();
EstadoContaCorrente ContaCorrenteRR();
/// Rondônia, Mato Grosso, Pará, São Paulo and Bahia: parts "A" and "S" only;
/// Paraná: a grouping list on two rows.
EstadoContaCorrente ContaCorrenteRO();
EstadoContaCorrente ContaCorrenteMT();
EstadoContaCorrente ContaCorrentePA();
EstadoContaCorrente ContaCorrenteSP();
EstadoContaCorrente ContaCorrenteBA();
EstadoContaCorrente ContaCorrentePR();
