#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTreeWidget;
class TDM_GeraArquivoTXT;
class TEvDateEdit;
class ModeloGradeErros;
class TelaWidgets;
namespace data {
class DataSetTableModel;
}

/// The SAGRES file generation screen, opened by the main window as a
/// maximised MDI child: the period, folder, managing unit and entity, the 43
/// file boxes, the status list with its legend and two progress bars, and
/// under them all, past a divider, the error grid. It builds the widgets, hands its data module the record of
/// its controls and forwards every event to it; errors of a handler go to
/// the application-wide handler. The data module lives as long as the screen.
class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    TDM_GeraArquivoTXT &modulo() const { return *m_modulo; }

    /// Error rows that the log shows whole at its least height, under its titles.
    static constexpr int LinhasErrosVisiveis = 1;
    /// Rows of the status list that stay in view however large the log grows.
    static constexpr int LinhasStatusVisiveis = 10;

    QLabel *pTitulo = nullptr;
    QComboBox *cboMesSAGRES = nullptr;
    QCheckBox *CHECKDIARIO = nullptr;
    TEvDateEdit *DATA = nullptr;
    QSplitter *RzSplitter1 = nullptr;
    QTreeWidget *lstStatus = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QTableView *DBGridLog = nullptr;
    QPushButton *BitParar = nullptr;
    QPushButton *btnGeraArq = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *BtnSair = nullptr;
    QPushButton *btnAjuda = nullptr;
    QTabWidget *PgGerar = nullptr;
    QLabel *lblStatus = nullptr;
    QLineEdit *edCaminho = nullptr;
    QPushButton *btnAbrir = nullptr;
    QLineEdit *edUnidade = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QPushButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QCheckBox *chConsolidado = nullptr;
    QCheckBox *chValidar = nullptr;
    QPushButton *btnselecionaarq = nullptr;
    QPushButton *btnMarcar = nullptr;
    QPushButton *BtnDesmarcar = nullptr;
    QPushButton *BtnFecharSelecao = nullptr;
    std::array<QCheckBox *, 43> Ch{};

    /// Shows the "Gerar" page and hides "Selecionar", or the other way round.
    void mostraSelecao(bool selecao);
    /// A run starts (true) or has ended: meanwhile the inputs that set a run
    /// up are locked, and the main window opens no other screen. "Cancelar",
    /// the pages, the lists and the divider stay.
    void execucaoEmAndamento(bool emAndamento);
    /// Says something during a run without a box that waits for a click: in
    /// the main window's status bar, or as a note over "Cancelar".
    void avisaDuranteExecucao(const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    QWidget *montaTitulo();
    QWidget *montaStatus();
    QWidget *montaErros();
    QWidget *montaBotoes();
    QWidget *montaPaginaGerar();
    QWidget *montaPaginaSelecionar();
    void liga();
    /// During a run, says that `acao` waits for its end and returns true.
    bool adiaDuranteExecucao(const QString &acao);
    void abrePasta();
    void abreEditor();
    /// Keeps the error log's least height at its titles and tallest row.
    void ajustaAlturaErros();
    /// Divides the error log's width left to its texts between ERRO and SOLUÇÃO.
    void reparteTextosErros();
    /// Shares the status list's width out among its columns (see the body).
    void reparteColunasStatus();

    /// What a run locks: the period, the folder, the codes with the entity
    /// search, the boxes with their buttons.
    std::vector<QWidget *> m_entradas;
    std::unique_ptr<TelaWidgets> m_tela;
    std::unique_ptr<TDM_GeraArquivoTXT> m_modulo;
    std::unique_ptr<data::DataSetTableModel> m_modeloErros;
    std::unique_ptr<ModeloGradeErros> m_gradeErros;
    bool m_mostrada = false;
};
