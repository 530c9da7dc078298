#pragma once

class QWidget;

/// Puts a register screen into browse mode: its inputs disabled and light
/// grey, its OK/cancel buttons disabled and the other buttons enabled. When
/// the screen is an MDI child, the main window's commands are enabled again.
void ModoConsulta(QWidget *form);

/// Puts a register screen into edit mode: the reverse of ModoConsulta. When
/// the screen is an MDI child, the main window's commands are disabled so no
/// other screen opens while a record is being edited.
void ModoEdicao(QWidget *form);
