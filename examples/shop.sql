-- A small shop for tea and kitchen goods. Its orders come from incoming/ (shop.imtx), its pictures from pictures/ (shop.bim).

CREATE TABLE customers (
    id INTEGER NOT NULL PRIMARY KEY,
    name NVARCHAR(60) NOT NULL,
    city NVARCHAR(40),
    country CHAR(2) NOT NULL,
    email VARCHAR(80),
    customer_since DATE NOT NULL
)
GO
CREATE TABLE products (
    sku VARCHAR(12) NOT NULL PRIMARY KEY,
    name NVARCHAR(60) NOT NULL,
    price NUMERIC(10,2) NOT NULL,
    in_stock BIT NOT NULL,
    picture LONG BINARY
)
GO
CREATE TABLE orders (
    id INTEGER NOT NULL PRIMARY KEY,
    customer_id INTEGER NOT NULL,
    placed_at TIMESTAMP NOT NULL,
    note NVARCHAR(200),
    FOREIGN KEY (customer_id) REFERENCES customers (id)
)
GO
CREATE TABLE order_lines (
    order_id INTEGER NOT NULL,
    line_no SMALLINT NOT NULL,
    sku VARCHAR(12) NOT NULL,
    quantity INTEGER NOT NULL,
    unit_price NUMERIC(10,2) NOT NULL,
    PRIMARY KEY (order_id, line_no),
    FOREIGN KEY (order_id) REFERENCES orders (id),
    FOREIGN KEY (sku) REFERENCES products (sku)
)
GO
CREATE VIEW order_totals AS
SELECT o.id AS order_id, c.name AS customer, o.placed_at, SUM(l.quantity * l.unit_price) AS total
FROM orders o
JOIN customers c ON c.id = o.customer_id
JOIN order_lines l ON l.order_id = o.id
GROUP BY o.id, c.name, o.placed_at
GO
INSERT INTO customers VALUES
    (1, 'Maren Østby', 'Tromsø', 'NO', 'maren@example.org', '2019-03-14'),
    (2, 'Café Lindenhof', 'Zürich', 'CH', 'kontakt@example.com', '2020-07-01'),
    (3, 'Siobhán O''Rourke', 'Galway', 'IE', NULL, '2021-11-23'),
    (4, 'Łukasz Wróbel', 'Łódź', 'PL', 'lukasz@example.net', '2022-02-09'),
    (5, 'Harper, Vale & Co.', 'Leeds', 'GB', 'orders@example.com', '2022-09-30'),
    (6, 'Ελένη Παππά', 'Πάτρα', 'GR', 'eleni@example.org', '2023-05-18'),
    (7, '森田 葵', '金沢', 'JP', 'aoi@example.net', '2024-01-06'),
    (8, 'Tomás Ferreira', NULL, 'PT', 'tomas@example.org', '2024-08-27')
GO
INSERT INTO products (sku, name, price, in_stock) VALUES
    ('TEA-SEN', 'Sencha, 100 g', 8.90, 1),
    ('TEA-ASM', 'Assam second flush, 250 g', 12.50, 1),
    ('TEA-ROO', 'Rooibos with vanilla, 100 g', 5.40, 0),
    ('POT-IRN', 'Cast-iron teapot, 0.8 l', 54.00, 1),
    ('CUP-STN', 'Stoneware cup', 11.25, 1),
    ('TIN-SML', 'Tea tin, 4" high', 3.95, 1)
GO
