#pragma once

#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "sagres_query/layouts/TDM_Relatorio.h"

#include <QDialog>
#include <QSet>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
namespace report {
class PageView;
}

/// Edits `definicao` in the designer; true when the user closed it keeping
/// the changes. The program's designer unless a test sets another.
using EditaLayout = std::function<bool(QWidget *dono, report::Definition &definicao)>;

/// Draws a definition on the rows of the screen it belongs to.
using PreparaPrevia = std::function<report::Document(const report::Definition &definicao)>;

/// The report layout manager: the stored layouts of one report of one screen,
/// with a preview of the selected one. The layout last selected, created or
/// edited stays in the edited report when the manager closes.
class TFRelatorio : public QDialog {
    Q_OBJECT
public:
    /// `componente` names the report within the screen; `campos` are the
    /// fields a layout of it may use (see LeLayout).
    TFRelatorio(const QString &formulario, const QString &componente, const report::Definition &original,
                report::Definition &relatorio, QSet<QString> campos, PreparaPrevia previa, QWidget *parent = nullptr);
    ~TFRelatorio() override;

    QString Formulario;
    QString Componente;
    report::Definition &Relatorio;
    const report::Definition Rel_Original;
    TDM_Relatorio Modulo;
    EditaLayout Designer;

    QPushButton *BtnNovo, *BtnAlterar, *BtnExcluir, *btnFerramentas, *BtnPadrao, *btnOriginal;
    QTreeWidget *lvRelatorios;
    QPushButton *BtnOK, *btnSair, *btnZM, *btnZN, *btnCancelar;
    QLabel *ppStatus;
    QMenu *popFerramentas;

    void PreencheRelatorios();
    /// The key of the selected layout; 0 when none is selected.
    int Selecionado() const;
    double Zoom() const;

    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void Renomear1Click();
    void Copiar1Click();
    void SalvaremArquivo1Click();
    void CarregardeArquivo1Click();
    void BtnPadraoClick();
    void btnOriginalClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *montaBotoes();
    QWidget *montaBarraPrevia();
    /// Reloads the list with the row `selecionar` selected (none for 0),
    /// without loading it.
    void preenche(int selecionar);
    /// Reloads the list and selects (loading and previewing it) the row just
    /// created; for 0 (nothing stored) selects none and previews the report.
    void mostraCriado(int codigo);
    int posicaoDe(int codigo) const;
    void lvRelatoriosSelectItem();
    void CarregarLayout(int codigo);
    void RestaurarLayout();
    void mostraPrevia();
    void zoom(double passo);
    bool recusaProtegido(int codigo, const QString &mensagem);
    void avisaCancelado();

    QSet<QString> m_campos;
    PreparaPrevia m_previa;
    report::Document m_documento;
    QScrollArea *ppVisualizar;
    report::PageView *m_pagina = nullptr;
    double m_zoom = 0;
    bool m_mostrado = false;
};

/// Opens the manager modally for a screen's report, the listing's rows in
/// its preview.
void AbrirGerenciadorListagem(QWidget *form, const QString &nome, const report::Definition &original,
                              report::Definition &editado);
