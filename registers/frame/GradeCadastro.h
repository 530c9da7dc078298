#pragma once

#include <QString>

class ModeloGradePesquisa;
class QLabel;
class QTableView;
class QWidget;

/// The title panel at the top of a register screen.
QLabel *CriaTituloCadastro(const QString &texto, QWidget *parent);

/// Gives a register grid its look and keys: the pick lists' grid (cursor kept
/// with the dataset, gradient titles), cell by cell selection, the editable
/// columns typed in place, and the errors of a refused edit shown to the user.
void PreparaGradeCadastro(QTableView &grade, ModeloGradePesquisa &modelo);
