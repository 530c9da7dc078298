#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/courttables/ConsultaTabelaTCE.h"

#include <QString>

class QWidget;

/// The data module of the expense sub-element register: the economic
/// categories the year's commitments use (as current or previous category)
/// in `cdsCATEC`, each with the court sub-element kept in `TABCATEC.COD_TCE`
/// ("3.3.90.30." followed by the court's sub-element), and the court's
/// sub-element table for the descriptions, the colours and the automatic
/// classification. Nothing reaches the database before `_Salvar`.
class TDM_RelacionarCATEC {
public:
    TDM_RelacionarCATEC();
    TDM_RelacionarCATEC(const TDM_RelacionarCATEC &) = delete;
    TDM_RelacionarCATEC &operator=(const TDM_RelacionarCATEC &) = delete;

    data::DataSet cdsCATEC;
    ConsultaTabelaTCE cdsXML_TCE;

    /// Reads the court table when its file is there and reopens the categories on the first row.
    void _Show();
    /// F2 or a double click: the court's sub-elements of the row's element;
    /// the chosen one becomes the row's code. `pai` owns the list while shown.
    void _Abrir_Pesqusia(QWidget *pai);
    /// Gives each row the court sub-element that is the only one matching its
    /// unfolding, else the only one of its element; others stay as they are.
    void _Classificar();
    /// Empties the current row's code (the save writes NULL).
    void _Limpar();
    /// Writes every row's code in one transaction; a refused row rolls all
    /// of them back, is shown through `TrataErroBanco` and leaves the grid as
    /// the user left it. True when committed.
    bool _Salvar();
    /// Drops what was not saved.
    void _Cancelar();

    /// A code typed in the grid: when the court table has rows and the code
    /// is not blank and not in it, the user is told (the code stays).
    void CodigoDigitado();
    /// Whether the code of a row (of the dataset's view) is blank, or not in
    /// the court table when its file was read: the grid paints it.
    bool CodigoAusente(int row) const;
    /// Whether the code of a row (of the dataset's view) is blank.
    bool CodigoEmBrancoNaLinha(int row) const;

    /// The court code's edit mask in the grid: digits only, dots kept.
    static const QString Mascara;
    /// Blank: nothing but the mask's dots and blanks.
    static bool CodigoEmBranco(const QString &codigo);
    /// The court's part of a code: three characters from the eleventh.
    static QString ParteTCE(const QString &codigo);
    static QString SQL();

private:
    QString descricaoTCE(const QString &elemento, const QString &codigo) const;
    void atribui(const QString &sub);

    ProvedorConexao m_provedor;
};
