#pragma once

/// A copy of the program whose run is over (main window gone, instance lock
/// released) can still hang on its way out, in the database engine's
/// shutdown for instance. Such a copy, and only such a copy, is a leftover
/// that a later copy ends when it closes. A copy starting, editing or
/// generating is never one: it never said its run was over.

/// Says, for the rest of this process's life, that its run is over; called
/// once its instance lock is released. The mark is the process's name in
/// the system (as `ps` shows it): it lives and dies with the process, so a
/// process id used again never carries it.
void DeclaraEncerramento();

/// The main window's closing step (FinalizaProcesso with this program's own
/// path): ends the copies of this very executable file, of this user, that
/// declared their run over and hold no instance lock; never this one. True
/// when any was ended.
bool FinalizaSobras();
