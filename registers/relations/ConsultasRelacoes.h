#pragma once

#include <QString>

/// The four kinds of record the table relations screen relates to the
/// court's codes, one tab each.
enum class AbaRelacao {
    Receita,      ///< extra-budget revenue records (`RECDIS`, EXTRA 'S')
    Despesa,      ///< extra-budget expense records (`DESDIS`, EXTRA 'S')
    Orcamentaria, ///< budget revenue records (`RECDIS`, EXTRA 'N'), a hidden menu item
    Deducao       ///< budget revenue deductions (`RECORC_DEDUCOES`)
};

/// The SELECT of a tab. On opening (`filtrado` false) the screen lists every
/// entity; after "Filtrar" (`filtrado` true) the revenue and expense lists
/// take their "3237" and "3211" accounts under the court's fixed accounts.
/// With `comEntidade` every branch keeps only the rows of the entity bound
/// to the parameter :EMPRESA.
QString ConsultaRelacao(AbaRelacao aba, bool filtrado, bool comEntidade);
