#pragma once

#include <QDate>
#include <QString>

class TDM_GeraArquivoTXT;

/// What the consistency checks compare: the period's month and end, the run's
/// kind, the screen's entity, and whether the payment and reconciliation
/// checks are skipped (boxes 33 and 34 ticked with box 02 or 03).
struct EntradasVerificacao {
    int mes = 0;
    QDate fim;
    bool diario = false;
    QString empresa;
    bool pulaPagamentosConciliacao = false;
};

/// The inputs of the module's current run, read from its values and boxes.
EntradasVerificacao EntradasDaExecucao(TDM_GeraArquivoTXT &modulo);

/// Compares the totals the court cross-checks and writes every discrepancy
/// into the check window's memo (which must exist): V001 commitments, V002
/// revenue and V003 journal balance in monthly runs only; V004 payment
/// sources and V006 bank reconciliation unless skipped. Returns true when
/// something was reported or a check failed ("Erro:" in the memo and a
/// warning); the findings of the checks before a failure stay.
bool VerificarConsistencia(TDM_GeraArquivoTXT &modulo, const EntradasVerificacao &entradas);
