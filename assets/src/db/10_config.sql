-- A new player owns and wears the first item of every type, plays character 0 and has enough
-- coins for one or two cheap items, so the shop makes sense from the first visit.
INSERT INTO config (gold, hat, clothes, pants, shoes, racket, hero) VALUES (300, 0, 0, 0, 0, 0, 0);
