#pragma once

/// The exit codes of the program and of its headless runner: each failure
/// ends with its own non-zero code, so a script can tell them apart.
namespace CodigoSaida {

constexpr int Sucesso = 0;
/// The run ended with a database or file error.
constexpr int Erro = 1;
/// The command line could not be understood.
constexpr int Uso = 2;
/// A check refused the run before any file was written.
constexpr int Recusada = 3;
/// The user cancelled the run.
constexpr int Cancelada = 4;
/// Files rejected for their rows, or not generated.
constexpr int ComErros = 5;
/// The installation could not be opened (KOVA.INI, databases).
constexpr int InicioFalhou = 6;
/// A termination signal (SIGTERM, SIGINT) ended the program.
constexpr int Interrompida = 7;

} // namespace CodigoSaida
