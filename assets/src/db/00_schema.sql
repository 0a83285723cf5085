-- Seed database of ShuttleDuel ("badminton.db"). The game copies this file to its writable folder on
-- first start and then only reads and updates it, so the schema below is what every save holds.
-- Files in this folder run in name order.

-- One row: the coin balance, the worn item of each wearable type (0-based index) and the character.
CREATE TABLE config (
  gold    INTEGER NOT NULL,
  hat     INTEGER NOT NULL,
  clothes INTEGER NOT NULL,
  pants   INTEGER NOT NULL,
  shoes   INTEGER NOT NULL,
  racket  INTEGER NOT NULL,
  hero    INTEGER NOT NULL
);

-- The five equipment tables share one layout. "ID" is the item index + 1; "lock" is 1 until the
-- item is bought or won; "handing" (sic) is the handling attribute, read by that name.
CREATE TABLE hat (
  ID INTEGER PRIMARY KEY, lock INTEGER NOT NULL, power REAL NOT NULL, speed REAL NOT NULL,
  handing REAL NOT NULL, price INTEGER NOT NULL, cname TEXT NOT NULL, ename TEXT NOT NULL
);
CREATE TABLE clothes (
  ID INTEGER PRIMARY KEY, lock INTEGER NOT NULL, power REAL NOT NULL, speed REAL NOT NULL,
  handing REAL NOT NULL, price INTEGER NOT NULL, cname TEXT NOT NULL, ename TEXT NOT NULL
);
CREATE TABLE pants (
  ID INTEGER PRIMARY KEY, lock INTEGER NOT NULL, power REAL NOT NULL, speed REAL NOT NULL,
  handing REAL NOT NULL, price INTEGER NOT NULL, cname TEXT NOT NULL, ename TEXT NOT NULL
);
CREATE TABLE shoes (
  ID INTEGER PRIMARY KEY, lock INTEGER NOT NULL, power REAL NOT NULL, speed REAL NOT NULL,
  handing REAL NOT NULL, price INTEGER NOT NULL, cname TEXT NOT NULL, ename TEXT NOT NULL
);
CREATE TABLE racket (
  ID INTEGER PRIMARY KEY, lock INTEGER NOT NULL, power REAL NOT NULL, speed REAL NOT NULL,
  handing REAL NOT NULL, price INTEGER NOT NULL, cname TEXT NOT NULL, ename TEXT NOT NULL
);

-- Task rows; the game also copies this table into old saves that lack it, so it carries no
-- constraints that such a copy ("create table ... as select") would lose anyway.
CREATE TABLE tasklist (
  tasktype   INTEGER,
  taskid     INTEGER,
  taskdest   INTEGER,
  taskreward INTEGER,
  taskstatus INTEGER
);
