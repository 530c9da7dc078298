#pragma once

#include "core/app/TFrmPrincipalPB2019.h"

class InstanciaUnica;

/// The program's run once it is the only instance: shows the main window
/// maximised (which then creates and connects the database module), answers
/// later starts by bringing it to the front, and runs the event loop until
/// the window closes or the program is asked to end, as a failed start-up
/// check does. Returns the exit code: 0 for a normal close,
/// CodigoSaida::InicioFalhou when a start-up check ended it,
/// CodigoSaida::Interrompida when SIGTERM or SIGINT closed it.
int ExecutaPrograma(InstanciaUnica &instancia, DependenciasPrincipal dependencias = DependenciasPrincipal());

/// Restores a minimised or hidden main window and brings it to the front.
void TrazParaFrente(QWidget &janela);
