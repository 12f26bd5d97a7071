-- Remote database of the synchronisation and the file store (MariaDB / MySQL).
-- `speaker` and `article` keep the column order of the local tables of data/db/speaker_schema.sql
-- and data/db/parts_schema.sql: records are exchanged column by column, by position, so a column
-- added locally must be added here at the same place. ID is each side's own key and never copied.
-- Texts compare exactly (binary, trailing blanks count), as the local SQLite files compare them:
-- a driver "WOOFER " is not the driver "woofer". Stand keeps milliseconds, the precision of the
-- comparison that decides which side's record wins.

CREATE TABLE IF NOT EXISTS speaker (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BEZ VARCHAR(255),
  FIRMA VARCHAR(255),
  KAT VARCHAR(255),
  ArtikelNr1 VARCHAR(255),
  Preis1 DOUBLE,
  PDF TEXT,
  WWW TEXT,
  Bemerkung TEXT,
  Messdatei TEXT,
  KORBFORM VARCHAR(255),
  einbautief DOUBLE,
  aussenmm DOUBLE,
  aussenmm2 DOUBLE,
  einbaumm DOUBLE,
  schwingmm DOUBLE,
  fms DOUBLE,
  qms DOUBLE,
  qes DOUBLE,
  qts DOUBLE,
  Vas DOUBLE,
  Nref DOUBLE,
  EBP DOUBLE,
  Sd DOUBLE,
  Bl DOUBLE,
  Cms DOUBLE,
  MMS DOUBLE,
  RMS DOUBLE,
  SPL DOUBLE,
  Imp VARCHAR(255),
  Re DOUBLE,
  Zres DOUBLE,
  LE DOUBLE,
  BELSINUS DOUBLE,
  BELMUSIK DOUBLE,
  Spalthoehe DOUBLE,
  XMS DOUBLE,
  SCHWINGHOE DOUBLE,
  Res DOUBLE,
  fmc DOUBLE,
  qmc DOUBLE,
  qec DOUBLE,
  volc DOUBLE,
  Stand DATETIME(3),
  UserID VARCHAR(64),
  MEMSICKE VARCHAR(16),
  KEY speaker_bez (BEZ),
  KEY speaker_userid (UserID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

CREATE TABLE IF NOT EXISTS article (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  OrderId VARCHAR(255),
  Type VARCHAR(32),
  Note TEXT,
  Price DOUBLE,
  Vendor VARCHAR(255),
  www TEXT,
  R_W DOUBLE,
  L DOUBLE,
  C DOUBLE,
  Stand DATETIME(3),
  UserId VARCHAR(64),
  MATERIAL VARCHAR(16),
  KEY article_orderid (OrderId),
  KEY article_userid (UserId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Stored design files: DATEN is the file as CR + line 1 + CR + line 2 ..., Stand the upload
-- time as text in the uploader's locale, FILENAME the full path at upload.
CREATE TABLE IF NOT EXISTS files (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DATEN MEDIUMTEXT,
  TYP VARCHAR(32),
  NOTE TEXT,
  Stand VARCHAR(64),
  UserId VARCHAR(64),
  FILENAME TEXT,
  KEY files_userid (UserId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
