#pragma once

#include "sagres_query/designer/ModeloDesigner.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TelaDesenho;
struct TipoListagem;
namespace data {
class DataSet;
}

/// The layout designer: a palette, the page with its bands, the selected
/// element's properties, undo and redo, copy and paste, page set-up and a
/// preview on the listing's rows. "Salvar" closes it keeping the changes.
class TFrmDesigner : public QDialog {
    Q_OBJECT
public:
    /// `previa` shows a definition on the listing's rows; none: no preview button.
    TFrmDesigner(const report::Definition &definicao, QStringList campos,
                 std::function<void(const report::Definition &)> previa = {}, QWidget *parent = nullptr);

    ModeloDesigner &Modelo() { return m_modelo; }
    TelaDesenho *Tela() const { return m_tela; }

    /// The palette's kinds; a new element goes into the selected band (the
    /// detail when none), at its top left.
    void Adiciona(report::ElementKind tipo);
    /// Closes keeping the changes.
    void Salvar();

    /// Opens the designer modally over `definicao` for a listing; true (and
    /// the definition changed) when the user saved.
    static bool Edita(QWidget *dono, report::Definition &definicao, const TipoListagem &tipo, data::DataSet &linhas);

    QLineEdit *EdTexto;
    QComboBox *CbCampo, *CbAlinhamento, *CbSistema;
    QLineEdit *EdFormato, *EdFonte;
    QDoubleSpinBox *SpTamanho;
    QCheckBox *ChkVisivel, *ChkEstica, *ChkNegrito;
    QPushButton *BtnDesfazer, *BtnRefazer;

private:
    QWidget *montaPaleta();
    QWidget *montaPropriedades();
    QWidget *montaBarra();
    void mostraPropriedades();
    void aplicaPropriedade(const std::function<void(report::Element &)> &muda);
    void configuraPagina();

    ModeloDesigner m_modelo;
    QStringList m_campos;
    std::function<void(const report::Definition &)> m_previa;
    TelaDesenho *m_tela;
    bool m_preenchendo = false;
};
