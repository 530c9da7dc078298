#pragma once

#include "platform/report/Definition.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/screens/TDM_SAGRES_Listagem.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class TEvDateEdit;
class GradesListagem;

/// The listing screen of one kind of record delivered to the court: the
/// managing unit, the period and (deliveries) the send type; "&Listar" asks
/// the court's service and fills the grids; "Imprimir" previews the printed
/// listing; "&Layout " opens the layout manager. Its component name is the
/// kind's form class name, under which the layouts are kept.
class TFrmSAGRES_Listagem : public QDialog {
    Q_OBJECT
public:
    TFrmSAGRES_Listagem(const TipoListagem &tipo, QWidget *parent = nullptr);
    ~TFrmSAGRES_Listagem() override;

    TDM_SAGRES_Listagem &Modulo() { return *m_modulo; }
    /// The printed listing's layout (`RELATORIO`): the original until the
    /// layout manager loads another.
    report::Definition RELATORIO;

    QComboBox *CbUnidGe = nullptr;
    TEvDateEdit *EdDtIni = nullptr;
    TEvDateEdit *EdDtFim = nullptr;
    QComboBox *CbTipoEnvio = nullptr;
    QPushButton *BTNPROCURAR = nullptr;
    QPushButton *BitLayoutMail = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnSair = nullptr;
    GradesListagem *Grades = nullptr;

    void BTNPROCURARClick();
    void BtnImprimirClick();
    void BitLayoutMailClick();
    /// Leaving a date edit: the period check (on the end date; on both in
    /// the kind that checks either).
    void EdDtFimExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *montaEntrada();
    QWidget *montaRodape();
    void FormCreate();
    bool teclaDeMovimento(QObject *objeto, int tecla) const;

    std::unique_ptr<TDM_SAGRES_Listagem> m_modulo;
    std::vector<std::unique_ptr<ControleFoco>> m_focos;
};
