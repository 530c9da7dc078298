#pragma once

#include <QDate>

/// The data module of the unlock tool: clears the sent marks (`ENVIOU_TCE`)
/// of the commitments, liquidations and sub-commitments of one day, so that
/// the file generation sends them again.
class TDM_Destravar {
public:
    /// The day of the radio item `indice`: 0 today, 1 the day before, 2 two days before.
    static QDate DiaDestravado(int indice, const QDate &hoje);

    /// Clears the marks of the day of item `indice`, all in one transaction
    /// (an error rolls every statement back and goes on to the caller), and
    /// says "Arquivos Destravados Com Sucesso!".
    void _Destravar(int indice, const QDate &hoje = QDate::currentDate());
};
