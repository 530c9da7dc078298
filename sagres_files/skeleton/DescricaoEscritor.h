#pragma once

#include "core/db/ConsultaSQL.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class LinhaConsulta;
class TDM_GeraArquivoTXT;

/// How one field of a record is made from the row (every field is finally
/// padded to its width with blanks on the right; what is longer than the
/// width follows the field's `Excesso`):
enum class FormatoCampo {
    Numero,         ///< NumeroTamanhoFixo of the column's text to the width
    /// A code of digits: the column's digits zero-padded on the left to the
    /// width, its rightmost kept; zeros beyond the width are padding, any
    /// other digit makes the value longer than the field (NumeroComZerosSemCorte)
    Zeros,
    Texto,          ///< LimpaTexto of the column's text
    Valor,          ///< the amount with 2 decimals, NumeroSinalTamanhoFixo to the width
    Data,           ///< DataDDMMAAAA of the column's date
    ComoEsta,       ///< the column's text as it is (a code: never cut)
    Fixo,           ///< the field's own text (`coluna` holds it)
    Terminador,     ///< the run's record terminator, "000000"
    UnidadeGestora, ///< CodigoUnidadeGestora of the column's entity (no column: entity 0)
    Calculado       ///< what `calculo` returns
};

/// What becomes of a field's text longer than its width.
enum class Excesso {
    /// Numbers, amounts and codes: a character cut off would send another
    /// number or code, so the row is rejected (the error log names the value
    /// and the field) and the field is written blank. A zero-padded code
    /// (FormatoCampo::Zeros) hands the rule what a cut would lose.
    Rejeita,
    /// Free texts, and the codes whose first characters are the court's code
    /// (a budget unit's): cut to the width, as the layouts say.
    Corta,
};

/// One field of a record layout.
struct CampoRegistro {
    using Calculo = std::function<QString(const LinhaConsulta &, TDM_GeraArquivoTXT &)>;

    CampoRegistro(int largura, FormatoCampo formato, QString coluna = QString(), Calculo calculo = {})
        : largura(largura), formato(formato), coluna(std::move(coluna)), calculo(std::move(calculo)),
          excesso(formato == FormatoCampo::Texto ? Excesso::Corta : Excesso::Rejeita)
    {
    }
    /// A field computed by the writer's own code: a number or code unless
    /// marked with cortado().
    CampoRegistro(int largura, Calculo calculo)
        : largura(largura), formato(FormatoCampo::Calculado), calculo(std::move(calculo))
    {
    }

    /// The field cut to its width: a free text, or a code whose first
    /// characters are the court's.
    CampoRegistro cortado() &&
    {
        excesso = Excesso::Corta;
        return std::move(*this);
    }
    /// The field's name in the error log, and where its value is corrected
    /// (empty: the writer's `solucaoExcesso`).
    CampoRegistro chamado(QString nomeCampo, QString ondeCorrigir = QString()) &&
    {
        nome = std::move(nomeCampo);
        solucao = std::move(ondeCorrigir);
        return std::move(*this);
    }

    /// A key the court reads (a commitment's number, an order's sequence):
    /// a row whose `colunaChave` is NULL is rejected, named by `id`, and the
    /// field is written blank, never as zeros that name another key.
    CampoRegistro exigido(QString colunaChave, Calculo id, QString erro, QString solucao) &&
    {
        exigencia = Exigencia{std::move(colunaChave), std::move(id), std::move(erro), std::move(solucao)};
        return std::move(*this);
    }

    struct Exigencia {
        QString coluna;
        Calculo id;
        QString erro;
        QString solucao;
    };

    int largura = 0;
    FormatoCampo formato = FormatoCampo::ComoEsta;
    QString coluna;
    Calculo calculo;
    Excesso excesso = Excesso::Rejeita;
    /// Empty: the column's name, or the field's position in the record.
    QString nome;
    QString solucao;
    std::optional<Exigencia> exigencia;
};

/// One check of a row: when `falha` is true the row is recorded in the error
/// log (the file then ends rejected) and is still written.
struct VerificacaoLinha {
    using Condicao = std::function<bool(const LinhaConsulta &, TDM_GeraArquivoTXT &)>;
    using Chave = std::function<QString(const LinhaConsulta &, TDM_GeraArquivoTXT &)>;

    VerificacaoLinha(Condicao falha, Chave id, QString erro, QString solucao, bool somenteSeAnteriorPassou = false)
        : falha(std::move(falha)), id(std::move(id)), erro(std::move(erro)), solucao(std::move(solucao)),
          somenteSeAnteriorPassou(somenteSeAnteriorPassou)
    {
    }

    Condicao falha;
    Chave id; ///< the key shown as ID; empty: an empty ID
    QString erro;
    QString solucao;
    /// When set, builds the error text from the row (texts that name the
    /// row's own values); `erro` is then unused.
    Chave textoErro;
    /// Tried only when the check before it passed (an "else" chain).
    bool somenteSeAnteriorPassou = false;
    /// The error's SEQ when it is not the writer's; 0: the writer's.
    int seq = 0;
};

/// A condition that keeps a file from being generated at all (an unrelated
/// register the court needs first). When `bloqueia` is true before the
/// query, `aviso` is shown, no file of that name is left (an earlier run's
/// neither) and the file is listed as not generated with `erro` and `solucao` in the error log; the files
/// already written stay as they are and the run goes on.
struct BloqueioArquivo {
    std::function<bool(TDM_GeraArquivoTXT &)> bloqueia;
    QString aviso;
    QString erro;
    QString solucao;
};

/// A writer told as data: which file kind it writes, its error SEQ and TIPO,
/// its query with the filters of the run, the checks of each row and the
/// record layout. The writer skeleton (TDM_GeraArquivoTXT::ExecutaEscritor)
/// runs every description the same way; the hooks hold what a file's own
/// logic adds.
struct DescricaoEscritor {
    int caixa = 0; ///< the file kind: box Ch0 to Ch42
    int seq = 0;
    QString tipo;
    std::function<ConsultaSQL(TDM_GeraArquivoTXT &)> consulta;
    std::vector<VerificacaoLinha> verificacoes;
    std::vector<CampoRegistro> campos;
    /// Runs after the file is created and before the query (the journal's
    /// entry numbering); may be empty.
    std::function<void(TDM_GeraArquivoTXT &)> preparacao;
    /// A row for which it returns true gets no record and no check; may be empty.
    std::function<bool(const LinhaConsulta &, TDM_GeraArquivoTXT &)> ignora;
    /// Tried after `preparacao`; empty `bloqueia`: no gate.
    BloqueioArquivo bloqueio;
    /// Records written before the first row's, only when the query returns
    /// rows (a file's leading record); their fields read no column.
    std::vector<std::vector<CampoRegistro>> registrosIniciais;
    /// The ID of a row rejected for a value longer than its field (the row's
    /// key, as the writer's checks name it); empty: the value itself.
    VerificacaoLinha::Chave chave;
    /// Where the values of this file's rows are corrected, for a value
    /// longer than its field; empty: the general text of ExcessoCampo.
    QString solucaoExcesso;
};
