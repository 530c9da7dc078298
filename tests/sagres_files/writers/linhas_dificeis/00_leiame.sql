-- The awkward rows every conservation test runs on, on top of the demo
-- municipality. One file per family of money files, run in name order;
-- each file adds rows only (new keys), so the families can be read apart.
COMMIT;
