-- Article catalogue. The column order after ID is the same as in the remote table `article`,
-- which exchanges records column by column, by position: never reorder or insert columns.
-- R_W is the resistance in ohm (R), the DC resistance of an inductor in ohm (L, LK) or the
-- panel thickness in cm (W); L is in mH, C in uF.
CREATE TABLE parts (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  OrderId TEXT,
  Type TEXT,
  Note TEXT,
  Price REAL,
  Vendor TEXT,
  www TEXT,
  R_W REAL,
  L REAL,
  C REAL,
  Stand DATETIME,
  UserId TEXT,
  MATERIAL TEXT
);
CREATE INDEX parts_orderid ON parts (OrderId);
