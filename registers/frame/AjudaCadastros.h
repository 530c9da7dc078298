#pragma once

#include <QString>

/// The register screens that have a topic in the help file.
enum class TopicoCadastro {
    Entidade,
    FonteRecurso,
    RelacaoReceitaOrcamentaria, ///< table relations, budget-revenue tab
    RelacaoReceitaExtra,        ///< table relations, extra-budget revenue tab
    RelacaoDespesaExtra,        ///< table relations, extra-budget expense tab
    ReferenciaContasBancarias,  ///< bank-account reference tool
    MesReferencia               ///< reference-month tool
};

/// The help-file topic of the screen ("::/IDH_Topic200.htm" ...).
QString TopicoAjuda(TopicoCadastro tela);

/// The help button of a register: opens the screen's topic (`AbreAjuda`).
void AbreAjudaCadastro(TopicoCadastro tela);

/// The help button of a court pick list: the lists have no topic; they tell
/// how to install the court's tables.
QString TextoAjudaListas();
