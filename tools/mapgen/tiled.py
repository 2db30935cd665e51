"""Pieces of the Tiled JSON format that every map generator writes the same way."""


def prop(name, value):
    """A custom property, typed from the Python value."""
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": value}


def embedded_tileset(doc, firstgid):
    """A generated tileset document embedded in a map, its picture found by resource path."""
    return {"firstgid": firstgid, "name": doc["name"], "image": "Tilesets/" + doc["image"],
            "imagewidth": doc["imagewidth"], "imageheight": doc["imageheight"],
            "tilewidth": doc["tilewidth"], "tileheight": doc["tileheight"], "columns": doc["columns"],
            "tilecount": doc["tilecount"], "margin": 0, "spacing": 0}
