#pragma once

#include <QString>
#include <QStringList>

/// One of the court's code tables, as the product's download module installs
/// it in the table-definition folder: the file name, the text columns every
/// reader binds by name, and the columns that make up its key.
struct TabelaTCE {
    QString arquivo;
    QStringList colunas;
    QStringList chave;

    /// "CHAVE1;CHAVE2", the form indexes and find-key take.
    QString camposChave() const { return chave.join(QLatin1Char(';')); }
};

/// The seven court tables the system reads.
namespace tabelas_tce {
extern const TabelaTCE FonteRecurso;     ///< "TCEPB_FONTE_RECURSO_2019.XML": CODIGO, DESCRICAO
extern const TabelaTCE ReceitaExtra;     ///< "TCEPB_RECEITAEXT_2014.XML": CODIGO, DESCRICAO
extern const TabelaTCE DespesaExtra;     ///< "TCEPB_DESPESAEXT_2014.XML": CODIGO, DESCRICAO
extern const TabelaTCE ObjetivoMilenio;  ///< "TCEPB_OBJMILENIO_2014.XML": CODIGO, DESCRICAO
extern const TabelaTCE ReceitaOrcamentaria; ///< "TCEPB_RECEITAORC_2016.XML": CODIGO, DESCRICAO, SUPERIOR, ESCRITURADA
extern const TabelaTCE SubElemento;      ///< "TCEPB_SUBELEMDESP_2013.XML": ELEMENTO, SUB, DESCRICAO
extern const TabelaTCE Elemento;         ///< "TCEPB_ELEMDESP_2013.XML": ELEMENTO, DESCRICAO
} // namespace tabelas_tce

/// The path of the table's file in the table-definition folder
/// (`CaminhoSistema`("TD")), matched case-insensitively as the product's
/// Windows folders are; the name as given when no file matches.
QString CaminhoTabelaTCE(const TabelaTCE &tabela);

/// Whether the table's file is installed.
bool ExisteTabelaTCE(const TabelaTCE &tabela);
