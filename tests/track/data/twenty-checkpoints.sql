-- A tour of one leg with twenty checkpoints, Salzburg to Vienna along the
-- Danube, for the Track window's pictures (twenty-checkpoints.csv flies it).
INSERT INTO tours (tour_id, tour_name, tour_description, is_so, is_active, Link) VALUES
  (30, 'Danube Gates', 'Twenty gates along the river.', 0, 1, 'https://tours.example.org/danube-gates');

INSERT INTO legs (id, Descr, Route, Dep, Dest, MaxFuel, Points, MaxPoints, tour_id) VALUES
  (30, '1', 'LOWS LINZ MELK TULLN LOWW', 'LOWS', 'LOWW', 3000, 100, 200, 30);

INSERT INTO LegDet (id, Descr, Speak, Latitude, Longtitude, MinAlt, MaxAlt, MinSpd, MaxSpd,
                    MinHdg, MaxHdg, CheckPoint, MustLand, Points, LegId, cRange, WaitMin) VALUES
  (301, 'Mondsee', 'Mondsee', 47.83932, 13.17299, 0, 99999, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (302, 'Attersee, 160 kts or more', 'Attersee, 160 kts or more', 47.89295, 13.33671, 0, 99999, 160, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (303, 'Voecklabruck', 'Voecklabruck', 47.95338, 13.49573, 0, 99999, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (304, 'Lambach (north of the river)', 'Lambach (north of the river)', 48.10065, 13.65476, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (305, 'Wels', 'Wels', 48.07669, 13.81180, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (306, 'Hoersching', 'Hoersching', 48.14322, 13.96587, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (307, 'Linz Danube bridge', 'Linz Danube bridge', 48.20975, 14.11994, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (308, 'Enns, 160 kts or more', 'Enns, 160 kts or more', 48.23288, 14.28964, 5500, 9500, 160, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (309, 'Amstetten', 'Amstetten', 48.21983, 14.47238, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (310, 'Ybbs (north of the river)', 'Ybbs (north of the river)', 48.29362, 14.65512, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (311, 'Melk abbey', 'Melk abbey', 48.20456, 14.83809, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (312, 'Poechlarn', 'Poechlarn', 48.21403, 15.02131, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (313, 'Krems, 160 kts or more', 'Krems, 160 kts or more', 48.22351, 15.20453, 5500, 9500, 160, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (314, 'Traismauer', 'Traismauer', 48.23909, 15.38636, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (315, 'Tulln (north of the river)', 'Tulln (north of the river)', 48.35478, 15.56519, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (316, 'Klosterneuburg', 'Klosterneuburg', 48.29678, 15.74401, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (317, 'Danube island', 'Danube island', 48.32562, 15.92284, 5500, 9500, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (318, 'Schwechat refinery', 'Schwechat refinery', 48.29034, 16.09422, 0, 99999, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (319, 'Fischamend', 'Fischamend', 48.24358, 16.26426, 0, 99999, 0, 250, 0, 360, 1, 0, 10, 30, 2.5, 0),
  (320, 'Welcome to Vienna', 'Welcome to Vienna', 48.110050, 16.569624, 0, 3000, 0, 200, 0, 360, 1, 1, 10, 30, 3, 0);
