#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"

#include <QDialog>
#include <memory>
#include <vector>

class ModeloGradePesquisa;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

/// The managing-entity search ("Pesquisa Entidade Contábil"): entities found
/// by code, by the start of their name or by words their name contains. The
/// search runs on a dataset of its own. On OK (result 1) the caller reads
/// the public texts EMPRESA and NOME of the chosen entity.
class TFrmPesqUnidadeOrc : public QDialog {
    Q_OBJECT
public:
    /// The search reads on the database module's connection.
    explicit TFrmPesqUnidadeOrc(QWidget *parent = nullptr);
    /// The search reads on `conexao`, which must outlive the window.
    explicit TFrmPesqUnidadeOrc(TConexao &conexao, QWidget *parent = nullptr);
    ~TFrmPesqUnidadeOrc() override;

    void reject() override { done(2); }

    enum class Opcao { Codigo = 1, ComecaCom = 2, Contem = 3 };
    /// The search query for a typed text: the SQL with named parameters and
    /// their values. A code that is not a whole number throws
    /// text::ConversionError; a blank text lists every entity.
    struct Pesquisa {
        QString sql;
        std::vector<std::pair<QString, fb::Value>> parametros;
    };
    static Pesquisa MontaPesquisa(Opcao opcao, const QString &texto);

    /// Runs the search for the typed text and the chosen option.
    void Pesquisar();

    QString EMPRESA;
    QString NOME;

private:
    ProvedorConexao m_provider; // before the dataset, which reads through it

public:
    data::DataSet cdsEntidades;
    QGroupBox *rgOpcoes = nullptr;
    QButtonGroup *Opcoes = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnPrimeiro = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProximo = nullptr;
    QPushButton *btnUltimo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    void copiaRegistro();
    void ordenaColuna(int coluna);
    void navega(void (data::DataSet::*movimento)());

    std::unique_ptr<ModeloGradePesquisa> m_modelo;
};
