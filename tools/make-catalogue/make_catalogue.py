#!/usr/bin/env python3
"""Writes the sample catalogue content/server/GameInfo.json from the compact tables below.

Every leaf of the catalogue is text, as the game's data tree expects: integers as decimal text,
booleans "1"/"0". Run it after changing a table:  tools/make-catalogue/make_catalogue.py
(--check compares instead of writing, for CI or a test).
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "server", "GameInfo.json")

CITIES = [  # code, name, unlock level, tickets, bananas
    ("o85", "Rome", 1, 0, 0),
    ("o86", "Paris", 4, 2000, 10),
    ("o87", "Moscow", 8, 5000, 20),
    ("o88", "London", 12, 9000, 30),
    ("o89", "NYC", 16, 15000, 40),
    ("o526", "All", 1, 0, 0),
]
CITY_CODE = {name: code for code, name, *_ in CITIES}


def s(v):
    return str(v)


def amounts(points=0, gems=0, tickets=0):
    return {"points": s(points), "gems": s(gems), "ticketStubs": s(tickets)}


def cost_entry(level, cost=(0, 0, 0), cheat=(0, 0, 0), income=(0, 0, 0), resale=(0, 0, 0),
               recurring=(0, 0, 0), recurring_income=(0, 0, 0)):
    """Each triple is (points, bananas, tickets)."""
    return {
        "level_id": s(level),
        "cost": amounts(*cost),
        "cheat": amounts(*cheat),
        "income": amounts(*income),
        "resale": amounts(*resale),
        "recurring": amounts(*recurring),
        "recurringIncome": amounts(*recurring_income),
    }


def city_id(city):
    return "oc27-" + CITY_CODE[city]


# ---------------------------------------------------------------------------------------------
# Placeable objects. Prices are (points, bananas, tickets) triples; the price takes the first
# non-zero of points, bananas, tickets. Incomes take tickets first, then bananas.

# Business stalls (oc2) and food stalls (oc3):
# code, label, city, w, h, unlock level, max count, ticket price, banana price, build minutes,
# hurry bananas, build income tickets, build points
STORES = [
    ("o4", "Souvenir Booth", "Rome", 2, 2, 1, 2, 200, 0, 1, 1, 20, 5),
    ("o15", "Balloon Shop", "Rome", 3, 3, 3, 2, 450, 0, 2, 2, 40, 8),
    ("o16", "Toy Stand", "Rome", 3, 3, 6, 2, 900, 0, 5, 3, 80, 12),
    ("o501", "Poster Kiosk", "Paris", 2, 2, 4, 2, 600, 0, 2, 2, 50, 8),
    ("o502", "Hat Boutique", "Paris", 3, 3, 7, 2, 1200, 0, 5, 3, 90, 14),
    ("o543", "Matryoshka Stall", "Moscow", 4, 4, 8, 2, 1500, 0, 3, 3, 100, 15),
    ("o549", "Fur Hat Kiosk", "Moscow", 2, 2, 8, 2, 900, 0, 2, 2, 70, 10),
    ("o688", "Umbrella Shop", "London", 4, 4, 12, 2, 2500, 0, 4, 4, 150, 20),
    ("o689", "Tea Tin Stand", "London", 2, 2, 13, 2, 1800, 0, 3, 3, 120, 16),
    ("o803", "Snow Globe Shop", "NYC", 3, 3, 16, 2, 3500, 0, 4, 4, 200, 25),
    ("o804", "Cap Stand", "NYC", 2, 2, 17, 2, 2800, 0, 3, 3, 160, 20),
    ("o40", "Premium Gift Shop", "All", 3, 3, 5, 1, 0, 15, 3, 3, 100, 20),
]
FOOD = [
    ("o9", "Popcorn Cart", "Rome", 2, 2, 1, 3, 150, 0, 1, 1, 15, 4),
    ("o10", "Cotton Candy Stand", "Rome", 2, 2, 2, 2, 300, 0, 2, 1, 25, 6),
    ("o11", "Pizza Oven", "Rome", 3, 3, 5, 2, 800, 0, 4, 2, 60, 10),
    ("o491", "Crepe Stand", "Paris", 3, 3, 4, 2, 500, 0, 2, 2, 40, 8),
    ("o494", "Bakery Wagon", "Paris", 4, 4, 6, 2, 1100, 0, 4, 3, 80, 12),
    ("o551", "Pelmeni Kitchen", "Moscow", 3, 3, 9, 2, 1600, 0, 3, 3, 110, 15),
    ("o552", "Blini Cart", "Moscow", 2, 2, 8, 2, 1000, 0, 2, 2, 80, 12),
    ("o708", "Fish and Chips", "London", 4, 4, 12, 2, 2400, 0, 4, 4, 150, 20),
    ("o709", "Pie Stand", "London", 2, 2, 14, 2, 1900, 0, 3, 3, 130, 16),
    ("o812", "Hot Dog Cart", "NYC", 3, 3, 16, 2, 3200, 0, 4, 4, 200, 25),
    ("o813", "Pretzel Stand", "NYC", 2, 2, 18, 2, 2600, 0, 3, 3, 170, 20),
    ("o41", "Ice Cream Parlour", "All", 3, 3, 3, 1, 0, 10, 2, 2, 60, 15),
]

# Fun attractions (oc4):
# code, label, city, w, h, unlock, max, tickets, bananas, build min, collect min,
# collection tickets, collection points, hurry bananas
FUN = [
    ("o13", "Strongman Bell", "Rome", 2, 2, 1, 2, 250, 0, 1, 1, 20, 2, 1),
    ("o17", "Ring Toss", "Rome", 3, 3, 2, 2, 400, 0, 2, 2, 35, 3, 1),
    ("o18", "Carousel", "Rome", 4, 4, 5, 1, 1000, 0, 5, 5, 90, 6, 2),
    ("o503", "Mirror Maze", "Paris", 4, 4, 4, 1, 900, 0, 3, 4, 80, 5, 2),
    ("o504", "Swing Ride", "Paris", 3, 3, 6, 2, 1300, 0, 4, 5, 100, 6, 2),
    ("o553", "Bear Swing", "Moscow", 3, 3, 8, 2, 1700, 0, 4, 5, 120, 7, 2),
    ("o554", "Ferris Wheel", "Moscow", 4, 4, 10, 1, 2600, 0, 6, 8, 200, 10, 3),
    ("o690", "Coconut Shy", "London", 2, 2, 12, 2, 2200, 0, 3, 4, 140, 8, 2),
    ("o691", "Ghost Train", "London", 4, 4, 14, 1, 3400, 0, 6, 8, 260, 12, 3),
    ("o805", "Bumper Cars", "NYC", 4, 4, 16, 1, 4200, 0, 6, 8, 300, 14, 3),
    ("o806", "Shooting Gallery", "NYC", 3, 3, 17, 2, 3300, 0, 4, 6, 220, 11, 3),
    ("o42", "Big Top Slide", "All", 3, 3, 7, 1, 0, 20, 3, 5, 150, 10, 2),
]

# Decorations (oc5): code, label, city, w, h, unlock, max, tickets, bananas, collection tickets,
# collection points
DECOR = [
    ("o20", "Flower Pot", "Rome", 1, 1, 1, 20, 50, 0, 5, 1),
    ("o21", "Lamp Post", "Rome", 1, 1, 1, 20, 80, 0, 6, 1),
    ("o22", "Bench", "Rome", 2, 1, 2, 10, 120, 0, 8, 1),
    ("o23", "Roman Column", "Rome", 1, 1, 4, 10, 200, 0, 12, 2),
    ("o505", "Topiary Poodle", "Paris", 1, 1, 4, 10, 150, 0, 10, 1),
    ("o506", "Cafe Table", "Paris", 2, 2, 5, 10, 250, 0, 14, 2),
    ("o555", "Birch Tree", "Moscow", 1, 1, 8, 10, 220, 0, 12, 2),
    ("o556", "Onion Dome Lamp", "Moscow", 1, 1, 9, 10, 300, 0, 16, 2),
    ("o692", "Phone Box", "London", 1, 1, 12, 10, 350, 0, 18, 2),
    ("o693", "Guard Statue", "London", 1, 1, 13, 10, 420, 0, 20, 3),
    ("o807", "Hydrant", "NYC", 1, 1, 16, 10, 400, 0, 20, 3),
    ("o808", "Taxi Sign", "NYC", 2, 1, 17, 10, 480, 0, 24, 3),
    ("o43", "Balloon Arch", "All", 2, 1, 1, 10, 100, 0, 8, 1),
    ("o44", "Circus Flag", "All", 1, 1, 2, 20, 60, 0, 5, 1),
    ("o445", "Golden Fountain", "All", 2, 2, 6, 2, 0, 12, 30, 5),
]

# Acts (oc6): code, label, city, w, h, unlock, max, tickets, bananas, build min, collect min,
# collection tickets, collection points, hurry bananas, special character code (or ""), reverse
ACTS = [
    ("o27", "Juggling Clown", "Rome", 2, 2, 1, 2, 150, 0, 1, 2, 30, 3, 1, "o254", "0"),
    ("o28", "Fire Breather", "Rome", 2, 2, 3, 2, 600, 0, 3, 4, 70, 5, 2, "", "1"),
    ("o29", "Lion Tamer", "Rome", 3, 3, 6, 1, 1400, 0, 5, 6, 140, 8, 2, "o255", "0"),
    ("o507", "Mime Act", "Paris", 2, 2, 4, 2, 800, 0, 3, 4, 80, 5, 2, "", "0"),
    ("o508", "Trapeze Duo", "Paris", 3, 3, 7, 1, 1800, 0, 5, 6, 160, 9, 3, "", "1"),
    ("o557", "Dancing Bear", "Moscow", 3, 3, 8, 1, 2000, 0, 5, 6, 170, 9, 3, "o256", "0"),
    ("o558", "Cossack Riders", "Moscow", 3, 3, 10, 1, 2800, 0, 6, 8, 230, 12, 3, "", "1"),
    ("o694", "Magician", "London", 2, 2, 12, 2, 2600, 0, 4, 6, 200, 10, 3, "", "0"),
    ("o695", "Knife Thrower", "London", 2, 2, 14, 1, 3600, 0, 6, 8, 280, 13, 3, "", "1"),
    ("o809", "Human Cannonball", "NYC", 3, 3, 16, 1, 4500, 0, 6, 8, 330, 15, 3, "", "0"),
    ("o810", "Tightrope Walker", "NYC", 2, 2, 18, 1, 3900, 0, 5, 8, 300, 14, 3, "", "1"),
    ("o45", "Elephant Parade", "All", 4, 4, 9, 1, 0, 25, 5, 10, 300, 15, 3, "", "0"),
]

# Path tiles (oc41): code, label, city, unlock, tickets
PATHS = [
    ("o60", "Cobble Path", "All", 1, 10),
    ("o61", "Sawdust Path", "All", 2, 15),
    ("o62", "Red Carpet", "All", 8, 40),
]

# Stall products (oc28): stall code, then rows of
# code, label, required level, batch tickets, batch bananas, batch size, cook minutes,
# income tickets per unit, income bananas per unit, points, hurry bananas, quick-sell bananas.
# The catalogue holds a batch's income; the stall divides it by the batch size for each unit.
PRODUCTS = {
    "o9": [("o100", "Popcorn", 1, 20, 0, 10, 1, 4, 0, 2, 1, 1),
           ("o101", "Caramel Corn", 2, 50, 0, 12, 5, 8, 0, 4, 1, 2),
           ("o102", "Popcorn Bucket", 4, 120, 0, 15, 30, 14, 0, 8, 2, 3),
           # The first-city tutorial starts the fourth product of this starter stall: open at
           # level 1, cheap and quick.
           ("o109", "Kettle Corn", 1, 10, 0, 8, 1, 3, 0, 1, 1, 1)],
    "o10": [("o103", "Pink Floss", 2, 30, 0, 10, 2, 5, 0, 2, 1, 1),
            ("o104", "Blue Floss", 3, 60, 0, 12, 10, 9, 0, 4, 1, 2),
            ("o105", "Rainbow Floss", 5, 0, 2, 10, 30, 0, 1, 6, 2, 2)],
    "o11": [("o106", "Margherita", 5, 80, 0, 12, 5, 12, 0, 5, 1, 2),
            ("o107", "Pepperoni", 6, 150, 0, 14, 15, 18, 0, 8, 2, 3),
            ("o108", "Four Cheese", 8, 260, 0, 16, 45, 26, 0, 12, 2, 4)],
    "o4": [("o110", "Postcards", 1, 25, 0, 10, 1, 5, 0, 2, 1, 1),
           ("o111", "Keyrings", 2, 60, 0, 12, 5, 9, 0, 4, 1, 2),
           ("o112", "Snow Domes", 4, 140, 0, 15, 30, 16, 0, 8, 2, 3)],
    "o15": [("o113", "Red Balloons", 3, 60, 0, 12, 3, 9, 0, 3, 1, 2),
            ("o114", "Animal Balloons", 4, 110, 0, 14, 10, 14, 0, 6, 1, 2),
            ("o115", "Giant Balloons", 6, 0, 3, 10, 30, 0, 1, 8, 2, 3)],
    "o16": [("o116", "Spinning Tops", 6, 120, 0, 12, 5, 16, 0, 5, 1, 2),
            ("o117", "Yo-yos", 7, 200, 0, 14, 15, 22, 0, 8, 2, 3),
            ("o118", "Plush Lions", 9, 320, 0, 16, 45, 32, 0, 12, 2, 4)],
    "o40": [("o119", "Gift Boxes", 5, 0, 2, 10, 10, 0, 1, 6, 1, 2),
            ("o120", "Golden Tickets", 7, 0, 4, 12, 30, 0, 2, 10, 2, 3)],
    "o41": [("o121", "Vanilla Cone", 3, 40, 0, 12, 2, 7, 0, 3, 1, 1),
            ("o122", "Sundae", 5, 0, 2, 10, 15, 0, 1, 6, 2, 2)],
    "o491": [("o130", "Sugar Crepe", 4, 60, 0, 12, 2, 9, 0, 3, 1, 1),
             ("o131", "Chocolate Crepe", 5, 110, 0, 14, 10, 14, 0, 6, 1, 2),
             ("o132", "Berry Crepe", 6, 200, 0, 16, 30, 22, 0, 10, 2, 3)],
    "o494": [("o133", "Baguette", 6, 90, 0, 12, 5, 13, 0, 5, 1, 2),
             ("o134", "Croissant", 7, 160, 0, 14, 15, 19, 0, 8, 2, 3)],
    "o501": [("o135", "Mini Posters", 4, 70, 0, 12, 3, 10, 0, 3, 1, 1),
             ("o136", "Art Prints", 5, 130, 0, 14, 15, 16, 0, 7, 2, 2)],
    "o502": [("o137", "Berets", 7, 150, 0, 12, 5, 19, 0, 6, 1, 2),
             ("o138", "Top Hats", 8, 260, 0, 14, 30, 28, 0, 10, 2, 3)],
    "o543": [("o140", "Small Dolls", 8, 120, 0, 12, 3, 17, 0, 5, 1, 2),
             ("o141", "Nesting Sets", 9, 220, 0, 14, 15, 25, 0, 9, 2, 3)],
    "o549": [("o142", "Ushanka", 8, 100, 0, 12, 3, 15, 0, 5, 1, 2),
             ("o143", "Fur Gloves", 9, 180, 0, 14, 15, 22, 0, 8, 2, 3)],
    "o551": [("o144", "Pelmeni Bowl", 9, 140, 0, 12, 5, 19, 0, 6, 1, 2),
             ("o145", "Borscht", 10, 240, 0, 14, 20, 27, 0, 10, 2, 3)],
    "o552": [("o146", "Blini", 8, 110, 0, 12, 3, 16, 0, 5, 1, 2),
             ("o147", "Caviar Blini", 10, 0, 3, 10, 30, 0, 1, 10, 2, 3)],
    "o688": [("o150", "Pocket Umbrella", 12, 200, 0, 12, 5, 26, 0, 7, 2, 2),
             ("o151", "Golf Umbrella", 13, 320, 0, 14, 20, 36, 0, 11, 2, 3)],
    "o689": [("o152", "Tea Tins", 13, 180, 0, 12, 5, 24, 0, 7, 1, 2),
             ("o153", "Biscuit Tins", 14, 300, 0, 14, 20, 34, 0, 11, 2, 3)],
    "o708": [("o154", "Chips Cone", 12, 190, 0, 12, 3, 25, 0, 7, 1, 2),
             ("o155", "Fish Supper", 13, 310, 0, 14, 15, 35, 0, 11, 2, 3)],
    "o709": [("o156", "Meat Pie", 14, 220, 0, 12, 5, 28, 0, 8, 1, 2),
             ("o157", "Apple Pie", 15, 340, 0, 14, 20, 38, 0, 12, 2, 3)],
    "o803": [("o160", "Mini Globes", 16, 260, 0, 12, 5, 32, 0, 9, 2, 2),
             ("o161", "Skyline Globes", 17, 400, 0, 14, 20, 44, 0, 13, 2, 3)],
    "o804": [("o162", "Baseball Caps", 17, 240, 0, 12, 5, 30, 0, 9, 1, 2),
             ("o163", "Foam Fingers", 18, 380, 0, 14, 20, 42, 0, 13, 2, 3)],
    "o812": [("o164", "Hot Dog", 16, 250, 0, 12, 3, 31, 0, 9, 1, 2),
             ("o165", "Chili Dog", 17, 390, 0, 14, 15, 43, 0, 13, 2, 3)],
    "o813": [("o166", "Soft Pretzel", 18, 230, 0, 12, 3, 30, 0, 9, 1, 2),
             ("o167", "Cheese Pretzel", 19, 370, 0, 14, 15, 41, 0, 13, 2, 3)],
}

# Starter-layout tents (no catalogue group of the game holds them; "oc1" lists them for the
# content generator and the game skips it): code, city, rows, columns
TENTS = [("o225", "Rome", 8, 8), ("o527", "Paris", 8, 8), ("o621", "Moscow", 7, 7),
         ("o787", "London", 8, 8), ("o790", "NYC", 8, 8)]

BANANA_PACKS = [  # code, label, quantity, price, store id, order
    ("o300", "Handful of Bananas", 20, "0.99", "com.lanternbay.tembolaria.bananas20", 1),
    ("o301", "Bunch of Bananas", 110, "4.99", "com.lanternbay.tembolaria.bananas110", 2),
    ("o302", "Crate of Bananas", 240, "9.99", "com.lanternbay.tembolaria.bananas240", 3),
    ("o303", "Truck of Bananas", 650, "24.99", "com.lanternbay.tembolaria.bananas650", 4),
]

CONVERSIONS = [  # code, label, bananas, tickets, level
    ("o340", "Ticket Roll", 5, 500, 1),
    ("o341", "Ticket Bag", 12, 1300, 1),
    ("o342", "Ticket Chest", 30, 3500, 5),
]

# Walking characters; their greeting sounds are preloaded by code and name.
CHARACTERS = ["o267", "o273", "o311", "o312", "o313", "o320", "o325", "o326"]
# code, act code, levels [(level, count)]
SPECIAL_CHARACTERS = [
    ("o254", "o27", [(1, 1)]),
    ("o255", "o29", [(1, 0), (6, 1)]),
    ("o256", "o557", [(1, 0), (8, 1)]),
]

# Expansions: 1 L band (ring 1), 5 patches of the first ring, 7 of the second.
EXPANSIONS = ([(1, 1, 1, 1500, 10)]
              + [(2, b, 3, 3000 + 500 * b, 15) for b in range(1, 6)]
              + [(3, b, 8, 8000 + 1000 * b, 30) for b in range(1, 8)])

HINTS = [  # code, title, text, level
    ("o344", "Keep them fed", "Stock your food stalls before you log off: they sell while you are away.", 1),
    ("o345", "Litter", "Tap litter on the paths to tidy up and earn a few tickets.", 1),
    ("o346", "Decorate", "Decorations pay tickets every time you collect them.", 2),
    ("o347", "Quests", "Open the quest icons on the left to see what the ringmaster wants.", 2),
    ("o348", "Expand", "Tap a sign at the edge of your circus to buy more ground.", 3),
    ("o349", "The ship", "Collect bolts and build the ship to sail to New York.", 5),
]

SHIP_PARTS = [  # code, label, city, order, position, bolts, layer
    ("o400", "Hull", "Rome", 1, "{40,200}", 5, 1),
    ("o401", "Deck", "Rome", 2, "{60,150}", 10, 2),
    ("o402", "Mast", "Paris", 3, "{200,40}", 15, 3),
    ("o403", "Sail Propeller", "Paris", 4, "{150,60}", 20, 4),
    ("o404", "Mermaid Osrik", "Moscow", 5, "{20,180}", 25, 5),
    ("o405", "Chimney", "Moscow", 6, "{260,90}", 30, 3),
    ("o406", "Anchor", "London", 7, "{330,200}", 35, 6),
    ("o407", "Flags", "London", 8, "{210,20}", 40, 7),
]

MASTER_VALUES = {
    "AndroidForceUpdateVersion": "1.0",
    "AndroidTapjoyRefreshTimer": "300",
    "AndroidTapjoyDisplayTimer": "30",
    "Buildingsound": "60",
}


def levels_table():
    out = []
    for n in range(1, 41):
        need = 0 if n == 1 else 10 + 15 * (n - 1) * (n - 1) // 2 + 10 * n
        tickets = 0 if n == 1 else 100 * n
        bananas = 0 if n == 1 else (3 if n % 5 == 0 else 1)
        points = 0
        out.append({"id": s(n), "points": s(need), "income": amounts(points, bananas, tickets)})
    return out


# What the shop's New and Featured filters list: the latest additions of each group, and a few
# showpieces.
NEW_CODES = {"o40", "o41", "o42", "o43", "o45"}
FEATURED_CODES = {"o15", "o18", "o29", "o445"}


def placeable(code, label, city, w, h, unlock, max_count, description, linkid):
    return {
        "code": code, "label": label, "cityName": city, "cityId": city_id(city),
        "width": s(w), "height": s(h), "unlockCost": "0", "description": description,
        "linkid": linkid, "status": "1", "new": "1" if code in NEW_CODES else "0",
        "featured": "1" if code in FEATURED_CODES else "0",
        "showinothercity": "1" if city == "All" else "0",
        "levels": [{"level_id": s(unlock), "count": s(max_count)},
                   {"level_id": s(unlock + 10), "count": s(max_count + 1)}],
    }


def store_entity(row, kind):
    code, label, city, w, h, unlock, mx, tk, bn, build, hurry, inc_t, inc_p = row
    e = placeable(code, label, city, w, h, unlock, mx, "A %s for your circus." % kind.lower(), "")
    e["cost"] = [cost_entry(1, cost=(0, bn, tk), cheat=(0, hurry, 0), income=(inc_p, 0, inc_t),
                            resale=(0, 0, max(1, (tk or bn * 100) // 4)))]
    e["doorPointX"] = s(w * 32)
    e["doorPointY"] = s(h * 16)
    e["constructionDuration"] = s(build)
    return e


def fun_entity(row):
    code, label, city, w, h, unlock, mx, tk, bn, build, collect, col_t, col_p, hurry = row
    e = placeable(code, label, city, w, h, unlock, mx, "A ride everyone queues for.", "")
    e["cost"] = [cost_entry(1, cost=(0, bn, tk), cheat=(0, hurry, 0), income=(col_p, 0, col_t),
                            resale=(0, 0, max(1, (tk or bn * 100) // 4)),
                            recurring_income=(col_p, 0, col_t)),
                 cost_entry(unlock + 5, income=(col_p, 0, col_t),
                            recurring_income=(col_p + 1, 0, col_t + col_t // 5))]
    e["doorPointX"] = s(w * 32)
    e["doorPointY"] = s(h * 16)
    e["constructionDuration"] = s(build)
    e["collectionSpeedUpCost"] = s(hurry)
    e["collectionSpeedUpType"] = "1"
    e["collectionTime"] = s(collect)
    return e


def decor_entity(row):
    code, label, city, w, h, unlock, mx, tk, bn, col_t, col_p = row
    e = placeable(code, label, city, w, h, unlock, mx, "A lovely sight.", "")
    e["cost"] = [cost_entry(1, cost=(0, bn, tk), cheat=(0, 1, 0), income=(col_p, 0, 0),
                            resale=(0, 0, max(1, (tk or bn * 100) // 4)),
                            recurring_income=(col_p, 0, col_t))]
    return e


def act_entity(row):
    code, label, city, w, h, unlock, mx, tk, bn, build, collect, col_t, col_p, hurry, special, rev = row
    e = placeable(code, label, city, w, h, unlock, mx, "A star turn under the big top.", "")
    e["cost"] = [cost_entry(1, cost=(0, bn, tk), cheat=(0, hurry, 0), income=(col_p, 0, col_t),
                            resale=(0, 0, max(1, (tk or bn * 100) // 4)),
                            recurring_income=(col_p, 0, col_t))]
    e["doorPointX"] = s(w * 32)
    e["doorPointY"] = s(h * 16)
    e["constructionDuration"] = s(build)
    e["collectionSpeedUpCost"] = s(hurry)
    e["collectionSpeedUpType"] = "1"
    e["collectionTime"] = s(collect)
    e["specialcharacter"] = ("oc36-" + special) if special else ""
    e["revanim"] = rev
    return e


def path_entity(row):
    code, label, city, unlock, tk = row
    e = placeable(code, label, city, 1, 1, unlock, 0, "A path tile for your visitors.", "")
    e["levels"] = [{"level_id": s(unlock), "count": "200"}]
    e["cost"] = [cost_entry(1, cost=(0, 0, tk), resale=(0, 0, max(1, tk // 4)))]
    return e


def product_entities():
    out = []
    stall_group = {row[0]: "oc2" for row in STORES}
    stall_group.update({row[0]: "oc3" for row in FOOD})
    for stall, rows in PRODUCTS.items():
        for order, row in enumerate(rows, start=1):
            code, label, level, bt, bb, makes, minutes, it, ib, xp, hurry, quick = row
            out.append({
                "code": code, "label": label, "status": "1", "order": s(order),
                "productParentId": stall_group[stall] + "-" + stall,
                "levels": [{"level_id": s(level), "count": "-1"}],
                "cost": [cost_entry(1, cost=(0, bb, bt), cheat=(0, hurry, 0), income=(0, 0, makes),
                                    resale=(0, 0, minutes), recurring=(0, quick, 0),
                                    recurring_income=(xp, ib * makes, it * makes))],
            })
    return out


def cities():
    out = []
    for code, name, unlock, tk, bn in CITIES:
        out.append({"code": code, "label": name, "status": "1",
                    "levels": [{"level_id": "1", "count": "0"} if unlock > 1 else {"level_id": "1", "count": "1"}]
                    + ([{"level_id": s(unlock), "count": "1"}] if unlock > 1 else []),
                    "cost": [{"level_id": "1", "cost": amounts(0, bn, tk)}]})
    return out


def minigame():
    steps = ["cost", "cheat", "resale", "income", "recurring", "recurringIncome", "unlock"]
    thresholds = [(100, 20), (300, 50), (600, 90), (1000, 140), (1500, 200), (2200, 280), (3000, 400)]
    table = {k: {"points": s(p), "ticketStubs": s(t)} for k, (p, t) in zip(steps, thresholds)}
    return {"code": "o350", "label": "Cannon Act", "status": "1",
            "performanceTurns": "3", "practiseRewards": "25", "performanceCost": "1",
            "levelsCount": "10", "practiseTimer": "60", "performanceTimer": "90",
            "practiseLevels": "1,2,3", "performanceLevels": "1,2,3,4,5,6,7,8,9,10",
            "cost": [table]}


def task(code, label, cat, count, action):
    return {"code": code, "label": label, "description": "%s %s x%d" % (action, label, count),
            "catCode": cat, "count": s(count), "actionType": action}


def quests():
    q = []

    def add(code, label, level, max_level, city, parent, tasks, tickets, bananas, points, hurry):
        q.append({"code": code, "label": label, "status": "1", "level_id": s(level),
                  "max_level": s(max_level), "queststory_cstm": "The ringmaster has a job: " + label + ".",
                  "questreward_cstm": "%d tickets and %d points" % (tickets, points),
                  "cost": {"income": amounts(points, bananas, tickets), "penalty": amounts(0, hurry, 0)},
                  "entities": tasks, "questcity": city, "parentCode": parent})

    # The first quest icon is the one the first-city tutorial opens, and its next step asks for
    # the Souvenir Booth from the stores tab: buying it finishes this quest.
    add("o953", "Souvenirs", 1, 40, "Rome", "", [task("o4", "Souvenir Booth", "oc2", 1, "Purchase")], 200, 1, 15, 3)
    add("o950", "Snack Time", 1, 40, "Rome", "", [task("o100", "Popcorn", "oc28", 2, "Make")], 100, 0, 10, 2)
    add("o951", "Clean Grounds", 1, 40, "All", "", [task("o251", "Litter", "", 3, "Collect")], 80, 0, 8, 2)
    add("o952", "First Stock", 1, 40, "Rome", "o950", [task("o100", "Popcorn", "oc28", 1, "Stock")], 120, 1, 10, 2)
    add("o954", "Ring the Bell", 2, 40, "Rome", "", [task("o13", "Strongman Bell", "oc4", 3, "Collect")], 150, 0, 12, 2)
    add("o955", "Pretty Circus", 3, 40, "All", "", [task("o20", "Flower Pot", "oc5", 3, "Purchase"),
                                                task("o21", "Lamp Post", "oc5", 2, "Purchase")], 250, 1, 20, 3)
    add("o956", "Sweet Tooth", 3, 40, "Rome", "o952", [task("o10", "Cotton Candy Stand", "oc3", 1, "Purchase"),
                                                   task("o103", "Pink Floss", "oc28", 3, "Make")], 300, 1, 25, 4)
    add("o957", "Bonjour Paris", 4, 40, "Paris", "", [task("o491", "Crepe Stand", "oc3", 1, "Purchase"),
                                                  task("o130", "Sugar Crepe", "oc28", 2, "Stock")], 500, 2, 40, 5)
    add("o958", "Fire Show", 4, 40, "Rome", "", [task("o28", "Fire Breather", "oc6", 1, "Purchase"),
                                             task("o28", "Fire Breather", "oc6", 2, "Collect")], 450, 2, 35, 5)
    add("o959", "Mirror Mirror", 5, 40, "Paris", "o957", [task("o503", "Mirror Maze", "oc4", 1, "Purchase")], 600, 2, 50, 6)
    add("o960", "From Russia", 8, 40, "Moscow", "", [task("o543", "Matryoshka Stall", "oc2", 1, "Purchase"),
                                                 task("o140", "Small Dolls", "oc28", 3, "Make")], 900, 3, 80, 8)
    add("o961", "Rainy Days", 12, 40, "London", "", [task("o688", "Umbrella Shop", "oc2", 1, "Purchase"),
                                                 task("o150", "Pocket Umbrella", "oc28", 3, "Stock")], 1400, 4, 120, 10)
    add("o962", "Big Apple", 16, 40, "NYC", "", [task("o812", "Hot Dog Cart", "oc3", 1, "Purchase"),
                                             task("o164", "Hot Dog", "oc28", 5, "Make")], 2000, 5, 160, 12)
    add("o963", "Retired Quest", 1, 40, "Rome", "", [task("o20", "Flower Pot", "oc5", 1, "Purchase")], 10, 0, 1, 1)
    q[-1]["status"] = "0"  # switched off on the server, never offered
    return q


def group(code, entities):
    return {"code": code, "entities": entities}


def catalogue():
    groups = [
        group("oc27", cities()),
        group("oc2", [store_entity(r, "shop") for r in STORES]),
        group("oc3", [store_entity(r, "food stall") for r in FOOD]),
        group("oc4", [fun_entity(r) for r in FUN]),
        group("oc5", [decor_entity(r) for r in DECOR]),
        group("oc6", [act_entity(r) for r in ACTS]),
        group("oc41", [path_entity(r) for r in PATHS]),
        group("oc28", product_entities()),
        group("oc29", [{"code": c, "label": l, "text": l, "level_id": "1", "status": "1", "quantity": s(q),
                        "price": p, "order": s(o), "inAppIdentifier": i}
                       for c, l, q, p, i, o in BANANA_PACKS]),
        group("oc30", [{"code": c, "label": l, "status": "1", "name": l,
                        "text": "%d tickets for %d bananas" % (t, b), "level_id": s(lv),
                        "costvalue": s(b), "quantity": s(t)} for c, l, b, t, lv in CONVERSIONS]),
        group("oc35", [{"code": c, "label": "Visitor", "status": "1"} for c in CHARACTERS]),
        group("oc36", [{"code": c, "label": "Performer", "status": "1", "sideshow": "oc6-" + act,
                        "levels": [{"level_id": s(lv), "count": s(n)} for lv, n in lv_rows]}
                       for c, act, lv_rows in SPECIAL_CHARACTERS]),
        group("oc32", [{"code": "o%d" % (360 + i), "label": "Patch %d" % (i + 1), "status": "1",
                        "level_id": s(lv), "expansionLevel": s(ring), "blockId": s(block),
                        "cost": [{"level_id": "1", "cost": amounts(0, bn, tk)}]}
                       for i, (ring, block, lv, tk, bn) in enumerate(EXPANSIONS)]),
        group("oc34", [{"code": "o380", "label": "Selling interval",
                        "cost": [{"level_id": "1", "cost": amounts(0, 0, 3000)}]}]),
        group("oc38", [{"code": c, "label": t, "status": "1", "description": d, "level_id": s(lv)}
                       for c, t, d, lv in HINTS]),
        group("oc42", [{"code": c, "label": l, "description": "Part of the ship: %s." % l.lower(),
                        "status": "1", "level_id": s(o), "cityId": city_id(city), "position": pos,
                        "cost": [{"level_id": "1", "cost": amounts(0, 0, bolts)}], "layerIndex": s(z)}
                       for c, l, city, o, pos, bolts, z in SHIP_PARTS]),
        group("oc40", [minigame()]),
        group("oc1", [{"code": c, "label": city + " Big Top", "cityName": city, "width": s(w), "height": s(h)}
                      for c, city, w, h in TENTS]),
    ]
    return {"levels": levels_table(), "entityGroups": groups, "masterValues": MASTER_VALUES,
            "quests": quests()}


def main():
    text = json.dumps(catalogue(), indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("GameInfo.json is out of date: run " + sys.argv[0], file=sys.stderr)
                return 1
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    tmp = OUT + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
