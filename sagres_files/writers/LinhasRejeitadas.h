#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>

// The journal files (and the payments, for a share withheld without cheque)
// give each line the file cannot carry (a line of an unknown entity, a line
// without a kind, an account the court chart lacks ...) a row of its own in
// their query, with the reason's code in the column
// REJEICAO (NULL on the lines that are written): the row then becomes a
// rejected row of the error log, so nothing is dropped without a word.

namespace rejeicao {

inline const QString coluna = QStringLiteral("REJEICAO");
inline const QString semEntidade = QStringLiteral("SEM_ENTIDADE");
inline const QString semTipo = QStringLiteral("SEM_TIPO");
inline const QString semIndicacao = QStringLiteral("SEM_INDICACAO");

/// Whether the row is one the file cannot carry.
bool Rejeitada(const LinhaConsulta &linha);

/// The check that rejects the rows of one reason.
VerificacaoLinha Rejeicao(const QString &codigo, VerificacaoLinha::Chave id, const QString &erro,
                          const QString &solucao);

/// The SQL of the reasons both journal files share, for a journal line
/// `alias` joined (LEFT) with its entity as E: a line of an entity missing from
/// TABEMPRESA, then a line without a kind (IE NULL). Ends without a closing ELSE.
QString CasosComuns(const QString &alias);

/// The SQL test that an allocation's EXTRA flag (`coluna`) says neither
/// budget ('N') nor extra-budget ('S'): its rows belong to no file until the
/// accountant sets it.
QString SemIndicacaoExtra(const QString &coluna);

/// "CASE WHEN ... THEN 'SEM_INDICACAO' END": the REJEICAO of a row whose
/// allocation's flag is `coluna`.
QString MotivoSemIndicacao(const QString &coluna);

/// "CASE WHEN ... THEN <alias>.FICHA END": the allocation `alias` when its
/// flag (<alias>.EXTRA) says neither, NULL otherwise.
QString FichaSemIndicacao(const QString &alias);

/// The same test made on the flag as read (a commitment's own checks).
bool SemIndicacao(const QString &extra);

/// The checks rejecting the rows of such an expense or revenue allocation
/// (REJEICAO semIndicacao), naming it by the column `colunaFicha`.
VerificacaoLinha DespesaSemIndicacao(const QString &colunaFicha);
VerificacaoLinha ReceitaSemIndicacao(const QString &colunaFicha);
/// The check rejecting a commitment row whose allocation's flag (column
/// EXTRA) says neither, naming the row by `id`.
VerificacaoLinha EmpenhoSemIndicacao(VerificacaoLinha::Chave id);

/// The checks of those two reasons.
VerificacaoLinha EntidadeInexistente();
VerificacaoLinha SemTipo();

} // namespace rejeicao
