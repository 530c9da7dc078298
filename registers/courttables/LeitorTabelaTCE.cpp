/*
 * Reads a court table file into a dataset that keeps its own field list. PreparaTabelaTCE gives
 * the destination its fields. LeTabelaTCE loads the file into a separate dataset and copies the
 * values across by field name. CarregaTabelaTCE runs the two in order and checks for the file
 * first. While rows are copied, CargaSemEventos detaches the insert handlers, stops the change log
 * and disables controls. Its destructor puts them back even when an exception leaves the copy
 * loop.
 */
#include "registers/courttables/LeitorTabelaTCE.h"

#include "platform/data/DataSet.h"

#include <vector>

namespace {

// Only trailing spaces are dropped: "AB  " becomes "AB". Leading blanks and other whitespace are
// kept.
QString semBrancosFinais(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.left(fim);
}

/// Switches off the insert handlers and the change log while the file's rows
/// come in, and puts them back however the load ends.
class CargaSemEventos {
public:
    // The handlers are moved into the guard so the destructor can move them back. They are then
    // set to null explicitly, because a moved-from std::function has an unspecified value.
    explicit CargaSemEventos(data::DataSet &dataSet)
        : m_dataSet(dataSet), m_beforeInsert(std::move(dataSet.beforeInsert)),
          m_afterInsert(std::move(dataSet.afterInsert)), m_onNewRecord(std::move(dataSet.onNewRecord))
    {
        m_dataSet.beforeInsert = nullptr;
        m_dataSet.afterInsert = nullptr;
        m_dataSet.onNewRecord = nullptr;
        m_dataSet.setLogChanges(false);
        m_dataSet.disableControls();
    }
    ~CargaSemEventos()
    {
        m_dataSet.beforeInsert = std::move(m_beforeInsert);
        m_dataSet.afterInsert = std::move(m_afterInsert);
        m_dataSet.onNewRecord = std::move(m_onNewRecord);
        m_dataSet.setLogChanges(true);
        m_dataSet.enableControls();
    }
    CargaSemEventos(const CargaSemEventos &) = delete;
    CargaSemEventos &operator=(const CargaSemEventos &) = delete;

private:
    data::DataSet &m_dataSet;
    std::function<void(data::DataSet &)> m_beforeInsert;
    std::function<void(data::DataSet &)> m_afterInsert;
    std::function<void(data::DataSet &)> m_onNewRecord;
};

} // namespace

void PreparaTabelaTCE(data::DataSet &destino, const TabelaTCE &tabela, int largura)
{
    destino.close();
    destino.clearFields();
    for (const QString &coluna : tabela.colunas)
        destino.addField(data::FieldDef(coluna, data::FieldType::String, largura));
}

void LeTabelaTCE(data::DataSet &destino, const QString &caminho)
{
    // The packet reader resolves encodings, references and the change log;
    // the rows are then bound to the destination's own fields by name.
    data::DataSet arquivo(destino.name());
    arquivo.loadFromFile(caminho);
    std::vector<int> origem;
    // A negative index marks a destination field the file does not have. For example, fields
    // CODIGO and DESCRICAO against a file with only CODIGO give an index for CODIGO and a negative
    // one for DESCRICAO.
    for (int i = 0; i < destino.fieldCount(); ++i)
        origem.push_back(arquivo.fieldIndex(destino.field(i).fieldName()));

    // Reopening empties the destination, so the file's rows replace whatever it held before.
    destino.close();
    destino.createDataSet();
    {
        // The inner block ends the guard before first(), so handlers and controls are already back
        // when the cursor moves.
        CargaSemEventos carga(destino);
        for (arquivo.first(); !arquivo.eof(); arquivo.next()) {
            destino.append();
            for (int i = 0; i < destino.fieldCount(); ++i) {
                // A missing column or a NULL value leaves the field NULL in the appended row.
                if (origem[std::size_t(i)] < 0 || arquivo.field(origem[std::size_t(i)]).isNull())
                    continue;
                destino.field(i).setAsString(semBrancosFinais(arquivo.field(origem[std::size_t(i)]).asString()));
            }
            destino.post();
        }
    }
    destino.first();
}

bool CarregaTabelaTCE(data::DataSet &destino, const TabelaTCE &tabela, int largura)
{
    PreparaTabelaTCE(destino, tabela, largura);
    // Without the file, the dataset is still created with its fields, so look-ups on it find
    // nothing instead of failing.
    if (!ExisteTabelaTCE(tabela)) {
        destino.createDataSet();
        return false;
    }
    LeTabelaTCE(destino, CaminhoTabelaTCE(tabela));
    return true;
}
