#pragma once

/// The entity's exercise year (`MEXER` of the entity settings, read again
/// from the database), or 0 when it is missing or is no year.
int AnoExercicio();
