-- A deduction entry of the town hall in March 2019 (key 8701) on the FPM
-- allocation (103) whose deducted allocation (FICHADEDUZ 8799) is not
-- registered in RECDIS.

INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CODIF, PKEMP, NUMSUB, FICHADEDUZ, TIPOLANC) VALUES (8701, 103, '13.03.2019', -250.00, 'DEDUCAO EM FICHA NAO CADASTRADA', '12345-6', NULL, NULL, NULL, 8799, 2);
COMMIT;
