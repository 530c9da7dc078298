#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

/// The values of one generation run, filled by the screen operations and the
/// driver before the first writer starts and read by every writer. What the
/// screen sets (the period, the mode, the codes, the folder, the boxes) is
/// fixed when the run starts: nothing done on the screen meanwhile changes
/// the run. The period is kept as the product keeps it, Firebird
/// date texts in single quotes ("'01.03.2019'"); writers bind the dates they
/// read from it.
struct ValoresExecucao {
    QString exercicio;      ///< CADCLI.MEXER as text, "2019"
    QString periodoInicial; ///< "'DD.MM.YYYY'": the month's first day, or the chosen day
    QString periodoFinal;   ///< the month's last day, or the chosen day
    QString unidadeGestora; ///< the managing-unit edit, trimmed
    QString empresa;        ///< the entity edit, trimmed
    QString pastaSaida;     ///< the folder edit, trimmed
    QString prefixoNome;    ///< managing unit + period label
    QString rotuloPeriodo;  ///< "MMYYYY", or "DDMMYYYY" in daily mode
    QString mesAnoPeriodo;  ///< "MMYYYY" in both modes
    std::vector<std::int64_t> listaEmpresas; ///< the managing unit's entities, in query order
    bool consolidado = false;
    bool somenteValidos = false;
    bool diario = false;
    bool empresaTipo1 = false;
    QString formatoEmpenho = QStringLiteral("P");
    QString terminador = QStringLiteral("000000");
    QString caminhoAtual;   ///< the file being written, empty between files
    bool cancelado = false;
    bool erro = false;
    bool encontrouLinhas = false;
    bool arquivoNaoGerado = false; ///< a ticked kind had no writer
    /// The file boxes ticked when the run started, by box number (0 to 42).
    std::array<bool, 43> caixas{};

    bool marcada(int caixa) const { return caixas.at(std::size_t(caixa)); }
    int quantidadeMarcadas() const;

    /// Characters 5-6 of the period start ("03"); "01" is the January test.
    QString mesPeriodo() const { return periodoInicial.mid(4, 2); }
    /// The period's dates. A period text that is no date (a daily run whose
    /// date edit holds no date) throws text::ConversionError, as the
    /// database would refuse the literal.
    QDate dataInicial() const { return converteData(periodoInicial); }
    QDate dataFinal() const { return converteData(periodoFinal); }

    /// The date of a period text; throws text::ConversionError when it is none.
    static QDate converteData(const QString &literal);
};
